#include "CycleBufferClient.h"

#include "CycleBufferServer.h"
#include "System.h"

#include <Poco/Format.h>
#include <Poco/Logger.h>

CycleBufferClient::CycleBufferClient(int readerId, int streamId)
    : m_valid(static_cast<unsigned>(readerId) < 512u &&
              static_cast<unsigned>(streamId) < static_cast<unsigned>(CycleBufferServer::MAX_STREAMS)),
      m_readerId(readerId),
      m_mediaStreamId(streamId)
{
}

CycleBufferClient::~CycleBufferClient()
{
    realeasedFrame();
    if (m_server)
        m_server->releaseReaderSlot(m_slot);
}

void CycleBufferClient::init(CycleBufferServer* server)
{
    if (!m_valid || !server)
        return;
    m_streamHead = server->getStreamHeadAddr(m_mediaStreamId);
    m_streamTail = server->getStreamTailAddr(m_mediaStreamId);
    m_streamList = server->getStreamListStartAddr(m_mediaStreamId);
    m_streamListLength = server->getStreamListLength();
    m_blocks = server->getBufferStartAddr();
    m_frames = server->getFrameListStartAddr();
    m_frameListLength = server->getFrameListLength();
    m_listener = server->getCycleBufferListener();
    // A stream id that was never applied has no list, and an uninitialised
    // server has no frames: such a reader reads nothing.
    if (!m_streamHead || !m_streamList || !m_frames || !m_listener) {
        m_valid = false;
        return;
    }
    m_slot = server->claimReaderSlot();
    if (m_slot < 0) {
        m_valid = false;
        return;
    }
    m_server = server;
    m_readCount = m_streamTail->load(std::memory_order_acquire);
    m_lost = false;
}

int CycleBufferClient::getReadPosition() const
{
    return m_lost || m_streamListLength == 0 ? -1 : static_cast<int>(m_readCount % m_streamListLength);
}

int CycleBufferClient::loseAndSkipToLive()
{
    m_readCount = m_streamTail->load(std::memory_order_acquire);
    m_lost = false;
    return -10;
}

int CycleBufferClient::getFrameData(char*& data, int& length)
{
    if (!m_valid || !m_server)
        return -12;
    realeasedFrame();

    const uint64_t head = m_streamHead->load(std::memory_order_acquire);
    const uint64_t tail = m_streamTail->load(std::memory_order_acquire);
    if (head == tail)
        return -12;
    if (!m_lost && tail == m_readCount)
        return -7;
    if (m_lost) {
        if (!m_startFromOldest)
            return loseAndSkipToLive();
        m_readCount = head;
        m_lost = false;
    }
    // The writer has dropped the entries up to its head: the place is gone.
    if (m_readCount < head || m_readCount > tail)
        return loseAndSkipToLive();

    const int frame = m_streamList[m_readCount % m_streamListLength].load(std::memory_order_acquire);
    if (m_readCount < m_streamHead->load(std::memory_order_acquire) || frame < 0 || frame >= m_frameListLength)
        return loseAndSkipToLive();

    CycleBufferFrame& record = m_frames[frame];
    const uint64_t seen = record.state.load(std::memory_order_acquire);
    if (!(seen & CycleBufferFrame::COMPLETE) || (seen & CycleBufferFrame::COVERED))
        return loseAndSkipToLive();
    const int block = record.blockNum.load(std::memory_order_acquire);
    const int offset = record.offset.load(std::memory_order_acquire);
    const int frameLength = record.length.load(std::memory_order_acquire);
    const int streamId = record.mediaStreamId.load(std::memory_order_acquire);
    if (streamId != m_mediaStreamId || block >= CycleBufferServer::MAX_BLOCKS || !m_blocks[block])
        return loseAndSkipToLive();

    // Claim the bytes first, then take the frame: the writer either sees
    // this reader among the frame's holders and keeps off the claimed bytes,
    // or it covered the frame first and the take below fails.
    m_server->publishHeldRange(m_slot, block, offset, frameLength);
    uint64_t state = record.state.load(std::memory_order_seq_cst);
    for (;;) {
        if (CycleBufferFrame::generation(state) != CycleBufferFrame::generation(seen) ||
            (state & CycleBufferFrame::COVERED) || !(state & CycleBufferFrame::COMPLETE)) {
            m_server->clearHeldRange(m_slot);
            return loseAndSkipToLive();
        }
        if (record.state.compare_exchange_weak(state, state + CycleBufferFrame::HOLDER, std::memory_order_seq_cst))
            break;
    }
    record.readerFlags[m_readerId / 64].fetch_or(uint64_t(1) << (m_readerId % 64), std::memory_order_relaxed);

    m_frameNodeId = frame;
    m_heldGeneration = CycleBufferFrame::generation(seen);
    m_blockNum = block;
    m_takenSecond = System::getSecondCount();
    m_holding = true;
    data = m_blocks[block] + offset;
    length = frameLength;
    return 0;
}

void CycleBufferClient::realeasedFrame()
{
    if (!m_holding)
        return;
    m_holding = false;
    CycleBufferFrame& record = m_frames[m_frameNodeId];
    const uint64_t bit = uint64_t(1) << (m_readerId % 64);
    bool intact = false;
    uint64_t state = record.state.load(std::memory_order_acquire);
    while (CycleBufferFrame::generation(state) == m_heldGeneration) {
        intact = !(state & CycleBufferFrame::COVERED) &&
                 (record.readerFlags[m_readerId / 64].load(std::memory_order_relaxed) & bit);
        if (record.state.compare_exchange_weak(state, state - CycleBufferFrame::HOLDER, std::memory_order_acq_rel))
            break;
    }
    if (intact) {
        record.readerFlags[m_readerId / 64].fetch_and(~bit, std::memory_order_relaxed);
        ++m_readCount;
    } else {
        int exceptions = m_listener->popException(m_blockNum);
        Poco::Logger& logger = Poco::Logger::get("SDK");
        if (logger.debug())
            logger.debug(Poco::format("realeasedFrame m_nMediaStreamId = %?d, %?d-%?d-%?d, usedTime = %u(s), ExceptionNum = %?d",
                                      m_mediaStreamId, static_cast<int>(m_streamHead->load() % m_streamListLength),
                                      static_cast<int>(m_streamTail->load() % m_streamListLength), getReadPosition(),
                                      static_cast<unsigned>(System::getSecondCount() - m_takenSecond), exceptions));
        m_lost = true;
    }
    // Only now may the writer use the bytes again.
    m_server->clearHeldRange(m_slot);
}

bool CycleBufferClient::coveredFrame()
{
    if (!m_holding)
        return true;
    const CycleBufferFrame& record = m_frames[m_frameNodeId];
    const uint64_t state = record.state.load(std::memory_order_acquire);
    const uint64_t bit = uint64_t(1) << (m_readerId % 64);
    return CycleBufferFrame::generation(state) != m_heldGeneration || (state & CycleBufferFrame::COVERED) ||
           !(record.readerFlags[m_readerId / 64].load(std::memory_order_relaxed) & bit);
}
