#include "CycleBufferServer.h"

#include <Poco/Format.h>
#include <Poco/Logger.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {
constexpr int MIB = 1048576;
constexpr int SHRINK_STEP = 524288;
constexpr int MAX_BUFFER_BLOCKS = 32;
constexpr size_t MAX_HELD_RANGES = 4096;

constexpr uint64_t RANGE_VALID = uint64_t(1) << 63;

uint64_t packRange(int block, int offset, int length)
{
    return RANGE_VALID | (uint64_t(block & 0x3F) << 53) | (uint64_t(length & 0x3FFFFF) << 31) |
           uint64_t(offset & 0x7FFFFFFF);
}

void unpackRange(uint64_t packed, int& block, int& offset, int& length)
{
    block = static_cast<int>((packed >> 53) & 0x3F);
    length = static_cast<int>((packed >> 31) & 0x3FFFFF);
    offset = static_cast<int>(packed & 0x7FFFFFFF);
}

bool overlaps(int offsetA, int lengthA, int offsetB, int lengthB)
{
    return offsetA < offsetB + lengthB && offsetB < offsetA + lengthA;
}

std::string addressText(const void* p)
{
    std::ostringstream out;
    out << p;
    return out.str();
}
} // namespace

CycleBufferServer::CycleBufferServer() : m_logger(Poco::Logger::get("SDK"))
{
    for (auto& list : m_streamLists)
        list.store(nullptr, std::memory_order_relaxed);
    for (auto& at : m_coveredAt)
        at.store(-1, std::memory_order_relaxed);
    for (auto& bits : m_coveredStreams)
        bits.store(0, std::memory_order_relaxed);
    m_logger.debug("\n\nCycleBufferServer::CycleBufferServer");
}

CycleBufferServer::~CycleBufferServer()
{
    for (auto& block : m_blocks) {
        std::free(block);
        block = nullptr;
    }
    for (auto& list : m_streamLists)
        delete[] list.exchange(nullptr);
    m_logger.debug("CycleBufferServer::~CycleBufferServer");
}

void CycleBufferServer::setBaseBlockSize(int bytes)
{
    if (bytes >= 1 && bytes <= 1073741824)
        m_nMaxBaseOffset = bytes;
    m_logger.debug(Poco::format("setBaseBlockSize m_nMaxBaseOffset = %d(M), p_nBaseBlockSize = %d(M)",
                                m_nMaxBaseOffset / MIB, bytes / MIB));
}

void CycleBufferServer::setBufferBlockSize(int bytes)
{
    if (bytes >= 1 && bytes <= 268435456)
        m_nBufferBlockSize = bytes;
    m_lastBlockSize = m_nBufferBlockSize;
    m_logger.debug(Poco::format("setBufferBlockSize m_nBufferBlockSize = %d, p_nBufferBlockSize = %d",
                                m_nBufferBlockSize, bytes));
}

void CycleBufferServer::setFrameListLength(int records)
{
    if (records >= 1 && records <= 524287)
        m_nMaxFrameListLength = records;
    m_logger.debug(Poco::format("setFrameListLength m_nMaxFrameListLength = %d, p_nFrameListLength = %d",
                                m_nMaxFrameListLength, records));
}

void CycleBufferServer::setStreamListLength(int entries)
{
    if (entries >= 1 && entries <= 1499)
        m_nMaxStreamListLength = entries;
    m_logger.debug(Poco::format("setStreamListLength m_nMaxStreamListLength = %d, p_nStreamListLength = %d",
                                m_nMaxStreamListLength, entries));
}

int CycleBufferServer::init()
{
    std::lock_guard<std::mutex> lock(m_dataLock);
    if (m_initialized)
        return 0;
    // A frame list of one record could never hold a frame (one is always left free).
    if (m_nMaxFrameListLength < 2 || m_nMaxStreamListLength < 2)
        return -1;
    m_blocks[0] = static_cast<char*>(std::calloc(static_cast<size_t>(m_nMaxBaseOffset), 1));
    if (!m_blocks[0]) {
        m_logger.error(Poco::format("CycleBufferServer::init base block of %d bytes failed", m_nMaxBaseOffset));
        return -1;
    }
    m_frames.reset(new CycleBufferFrame[static_cast<size_t>(m_nMaxFrameListLength)]);
    m_streamPositions.reset(new StreamPositions[MAX_STREAMS]);
    for (int i = 0; i < MAX_STREAMS; ++i) {
        m_coveredAt[i].store(-1, std::memory_order_relaxed);
    }
    for (auto& bits : m_coveredStreams)
        bits.store(0, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> idLock(m_streamIdLock);
        m_usedStreamIds.reset();
    }
    m_listener = std::make_unique<CycleBufferListener>();
    m_readerSlots.reset(new ReaderSlot[MAX_READERS]);
    m_heldRanges.reserve(MAX_HELD_RANGES);
    m_wrapWatch.begin();
    m_initialized = true;
    m_logger.debug("CycleBufferServer::init success");
    return 0;
}

int CycleBufferServer::applyMediaStreamId(int& id)
{
    std::lock_guard<std::mutex> lock(m_streamIdLock);
    ++m_applyCount;
    for (int candidate = 1; candidate < MAX_STREAMS; ++candidate) {
        if (m_usedStreamIds.test(candidate))
            continue;
        m_usedStreamIds.set(candidate);
        if (!m_streamLists[candidate].load(std::memory_order_acquire)) {
            auto* list = new std::atomic<int32_t>[static_cast<size_t>(m_nMaxStreamListLength)];
            for (int i = 0; i < m_nMaxStreamListLength; ++i)
                list[i].store(0, std::memory_order_relaxed);
            m_streamLists[candidate].store(list, std::memory_order_release);
        }
        id = candidate;
        m_logger.debug(Poco::format("CycleBufferServer::applyMediaStreamId MediaStreamId = %d sucess nCount = %?d, object = %s",
                                    candidate, m_applyCount, addressText(this)));
        return 0;
    }
    m_logger.debug(Poco::format("CycleBufferServer::applyMediaStreamId MediaStreamId = %d failed nCount = %?d, object = %s",
                                id, m_applyCount, addressText(this)));
    return -3;
}

int CycleBufferServer::recoverMediaStreamId(int id)
{
    if (id < 1 || id >= MAX_STREAMS) {
        m_logger.error(Poco::format("CycleBufferServer::recoverMediaStreamId MediaStreamId = %d Err", id));
        return -1;
    }
    std::lock_guard<std::mutex> lock(m_streamIdLock);
    if (!m_usedStreamIds.test(id)) {
        m_logger.error(Poco::format("CycleBufferServer::recoverMediaStreamId MediaStreamId = %d OVARO_ERROR_NOT_FIND", id));
        return -3;
    }
    m_usedStreamIds.reset(id);
    ++m_recoverCount;
    m_logger.debug(Poco::format("CycleBufferServer::recoverMediaStreamId MediaStreamId = %d sucess nCount = %?d, object = %s",
                                id, m_recoverCount, addressText(this)));
    return 0;
}

int CycleBufferServer::getNeedBuffer(char*& data, int length, int& frame, short streamId)
{
    if (length > MAX_FRAME_LENGTH) {
        m_logger.error(Poco::format("CycleBufferServer::getNeedBuffer out of MaxLen p_nSize = %d", length));
        return -1;
    }
    std::lock_guard<std::mutex> lock(m_dataLock);
    return reserveLocked(data, length, frame, streamId);
}

void CycleBufferServer::writeOver(int frame, bool toStream)
{
    std::lock_guard<std::mutex> lock(m_dataLock);
    writeOverLocked(frame, toStream);
}

int CycleBufferServer::writeData(char* data, int length, int streamId)
{
    if (length > MAX_FRAME_LENGTH) {
        m_logger.error(Poco::format("CycleBufferServer::writeData out of MaxLen = %d", length));
        return -1;
    }
    if (!data || streamId < 0 || streamId >= MAX_STREAMS)
        return -1;
    std::lock_guard<std::mutex> lock(m_dataLock);
    char* target = nullptr;
    int frame = 0;
    int result = reserveLocked(target, length, frame, static_cast<short>(streamId));
    if (result != 0)
        return result;
    std::memcpy(target, data, static_cast<size_t>(length));
    writeOverLocked(frame, true);
    return 0;
}

int CycleBufferServer::reserveLocked(char*& data, int length, int& frame, short streamId)
{
    if (!m_initialized || length <= 0 || length > MAX_FRAME_LENGTH || length > capacity(0) || streamId < 0 ||
        streamId >= MAX_STREAMS) {
        m_logger.error(Poco::format("CycleBufferServer::getNeedBuffer refused p_nSize = %d, MediaStreamId = %?d",
                                    length, streamId));
        return -1;
    }
    if (makeRoom(length) != 0) {
        m_logger.error(Poco::format("CycleBufferServer::getNeedBuffer no room for p_nSize = %d", length));
        return -1;
    }

    CycleBufferFrame& record = m_frames[m_tail];
    ++m_generation;
    // A new generation first: readers that still look at the old frame see
    // the change before any field of it is rewritten.
    record.state.store(uint64_t(m_generation) << 32, std::memory_order_relaxed);
    for (auto& flags : record.readerFlags)
        flags.store(0, std::memory_order_relaxed);
    record.offset.store(m_writeOffset, std::memory_order_release);
    record.length.store(length, std::memory_order_release);
    record.mediaStreamId.store(streamId, std::memory_order_release);
    record.sequence.store(static_cast<uint16_t>(m_generation), std::memory_order_release);
    record.blockNum.store(static_cast<uint8_t>(m_currentBlock), std::memory_order_release);

    data = m_blocks[m_currentBlock] + m_writeOffset;
    frame = m_tail;
    m_writeOffset += length;
    m_tail = (m_tail + 1) % m_nMaxFrameListLength;
    if (m_tail == m_head)
        coverFrame();
    return 0;
}

void CycleBufferServer::writeOverLocked(int frame, bool toStream)
{
    if (!m_initialized || frame < 0 || frame >= m_nMaxFrameListLength) {
        m_logger.error(Poco::format("CycleBufferServer::writeOver p_nFrameNodeId Err p_nFrameNodeId = %d", frame));
        return;
    }
    CycleBufferFrame& record = m_frames[frame];
    uint64_t state = record.state.load(std::memory_order_relaxed);
    // Covered before it was complete: its room is no longer its own.
    if ((state & CycleBufferFrame::COVERED) || (state & CycleBufferFrame::COMPLETE))
        return;
    record.state.fetch_or(CycleBufferFrame::COMPLETE, std::memory_order_release);
    if (!toStream)
        return;

    int streamId = record.mediaStreamId.load(std::memory_order_relaxed);
    std::atomic<int32_t>* list = m_streamLists[streamId].load(std::memory_order_acquire);
    if (!list)
        return;  // no reader was ever given this stream id
    const uint64_t tail = m_streamPositions[streamId].tail.load(std::memory_order_relaxed);
    const uint64_t head = m_streamPositions[streamId].head.load(std::memory_order_relaxed);
    list[tail % m_nMaxStreamListLength].store(frame, std::memory_order_release);
    // One entry is always left free: a full list drops its oldest entry.
    if (tail + 1 - head >= static_cast<uint64_t>(m_nMaxStreamListLength))
        m_streamPositions[streamId].head.store(head + 1, std::memory_order_release);
    m_streamPositions[streamId].tail.store(tail + 1, std::memory_order_release);
}

int CycleBufferServer::capacity(int block) const
{
    if (block == 0)
        return m_nMaxBaseOffset;
    if (block < m_nAlloctedBufferBlockNum)
        return m_nBufferBlockSize;
    return m_lastBlockSize;
}

int CycleBufferServer::makeRoom(int length)
{
    int wraps = 0;
    for (;;) {
        const bool pending = m_head != m_tail;
        int headBlock = -1;
        int headOffset = 0;
        if (pending) {
            const CycleBufferFrame& oldest = m_frames[m_head];
            headBlock = oldest.blockNum.load(std::memory_order_relaxed);
            headOffset = oldest.offset.load(std::memory_order_relaxed);
        }
        if (m_writeOffset + length > capacity(m_currentBlock)) {
            if (pending && headBlock == m_currentBlock && headOffset >= m_writeOffset) {
                coverFrame();
                continue;
            }
            // A second wrap in one search means held frames leave no room anywhere.
            if (++wraps > 2)
                return -1;
            wrapBlock();
            continue;
        }
        if (pending && headBlock == m_currentBlock && headOffset >= m_writeOffset &&
            headOffset < m_writeOffset + length) {
            coverFrame();
            continue;
        }
        int end = 0;
        if (heldRangeBlocks(m_currentBlock, m_writeOffset, length, end)) {
            m_writeOffset = end;
            continue;
        }
        return 0;
    }
}

void CycleBufferServer::coverFrame()
{
    CycleBufferFrame& record = m_frames[m_head];
    const int streamId = record.mediaStreamId.load(std::memory_order_relaxed);
    std::atomic<int32_t>* list = m_streamLists[streamId].load(std::memory_order_acquire);
    if (list) {
        const uint64_t streamHead = m_streamPositions[streamId].head.load(std::memory_order_relaxed);
        const uint64_t streamTail = m_streamPositions[streamId].tail.load(std::memory_order_relaxed);
        if (list[streamHead % m_nMaxStreamListLength].load(std::memory_order_relaxed) == m_head) {
            if (streamHead == streamTail) {
                if (m_logger.debug())
                    m_logger.debug(Poco::format("coverFrameNULL MediaStreamId = %?d, StreamHead==StreamTail=%?d",
                                                streamId, static_cast<int>(streamHead % m_nMaxStreamListLength)));
            } else {
                m_streamPositions[streamId].head.store(streamHead + 1, std::memory_order_release);
            }
        }
    }

    const uint64_t old = record.state.fetch_or(CycleBufferFrame::COVERED, std::memory_order_acq_rel);
    const int block = record.blockNum.load(std::memory_order_relaxed);
    if (old & CycleBufferFrame::COMPLETE) {
        if (CycleBufferFrame::holders(old) > 0) {
            // A reader is using the bytes: keep them out of the writer's way
            // until it lets go.
            int exceptions = m_listener->pushException(block);
            if (m_heldRanges.size() >= MAX_HELD_RANGES)
                pruneHeldRanges();
            if (m_heldRanges.size() < MAX_HELD_RANGES)
                m_heldRanges.push_back({block, record.offset.load(std::memory_order_relaxed),
                                        record.length.load(std::memory_order_relaxed)});
            if (m_logger.debug())
                m_logger.debug(Poco::format(
                    "CoverFrameErr MediaStreamId = %?d, ConsummerFlags = %d, FrameNodeId = %d, BufferBlockNum = %?d, ExceptionCount = %?d",
                    streamId, static_cast<int>(record.readerFlags[0].load(std::memory_order_relaxed)), m_head, block,
                    exceptions));
        }
    } else {
        if (m_logger.debug())
            m_logger.debug(Poco::format("bIsAllRecv  head = %d, tail = %d, nMediaStreamId = %?d", m_head, m_tail, streamId));
        m_coveredAt[streamId].store(m_head, std::memory_order_relaxed);
        m_coveredStreams[streamId / 64].fetch_or(uint64_t(1) << (streamId % 64), std::memory_order_release);
    }
    m_head = (m_head + 1) % m_nMaxFrameListLength;
}

void CycleBufferServer::wrapBlock()
{
    // The ring runs on its base block alone: buffer blocks are planned by
    // setCycleBufferSize but never added, so every wrap returns to block 0.
    ++m_wrapCount;
    if (m_wrapCount % 300 == 0) {
        m_wrapWatch.end();
        if (m_logger.debug())
            m_logger.debug(Poco::format("CycleBuffer Diftime = %?d(ms), nCount = %d",
                                        static_cast<Poco::Int64>(m_wrapWatch.getWasteTime() / 1000), m_wrapCount));
        m_wrapWatch.begin();
    }
    m_currentBlock = 0;
    m_writeOffset = 0;
}

bool CycleBufferServer::heldRangeBlocks(int block, int offset, int length, int& end)
{
    bool blocked = false;
    for (size_t i = 0; i < m_heldRanges.size();) {
        const HeldRange& range = m_heldRanges[i];
        if (range.block != block || !overlaps(offset, length, range.offset, range.length)) {
            ++i;
            continue;
        }
        if (!rangeStillHeld(range)) {
            m_heldRanges[i] = m_heldRanges.back();
            m_heldRanges.pop_back();
            continue;
        }
        end = std::max(blocked ? end : 0, range.offset + range.length);
        blocked = true;
        ++i;
    }
    return blocked;
}

bool CycleBufferServer::rangeStillHeld(const HeldRange& range) const
{
    const int slots = m_readerSlotHighWater.load(std::memory_order_acquire);
    for (int i = 0; i < slots; ++i) {
        uint64_t packed = m_readerSlots[i].range.load(std::memory_order_acquire);
        if (!(packed & RANGE_VALID))
            continue;
        int block, offset, length;
        unpackRange(packed, block, offset, length);
        if (block == range.block && overlaps(offset, length, range.offset, range.length))
            return true;
    }
    return false;
}

void CycleBufferServer::pruneHeldRanges()
{
    for (size_t i = 0; i < m_heldRanges.size();) {
        if (rangeStillHeld(m_heldRanges[i])) {
            ++i;
        } else {
            m_heldRanges[i] = m_heldRanges.back();
            m_heldRanges.pop_back();
        }
    }
}

int CycleBufferServer::claimReaderSlot()
{
    if (!m_readerSlots)
        return -1;
    for (int i = 0; i < MAX_READERS; ++i) {
        uint32_t expected = 0;
        if (m_readerSlots[i].owner.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
            m_readerSlots[i].range.store(0, std::memory_order_release);
            int high = m_readerSlotHighWater.load(std::memory_order_relaxed);
            while (high < i + 1 && !m_readerSlotHighWater.compare_exchange_weak(high, i + 1, std::memory_order_acq_rel)) {
            }
            return i;
        }
    }
    return -1;
}

void CycleBufferServer::releaseReaderSlot(int slot)
{
    if (slot < 0 || slot >= MAX_READERS || !m_readerSlots)
        return;
    m_readerSlots[slot].range.store(0, std::memory_order_release);
    m_readerSlots[slot].owner.store(0, std::memory_order_release);
}

void CycleBufferServer::publishHeldRange(int slot, int block, int offset, int length)
{
    m_readerSlots[slot].range.store(packRange(block, offset, length), std::memory_order_release);
}

void CycleBufferServer::clearHeldRange(int slot)
{
    m_readerSlots[slot].range.store(0, std::memory_order_release);
}

int CycleBufferServer::setCycleBufferSize(int bytes)
{
    if (bytes < 0) {
        m_logger.error(Poco::format("CycleBufferServer::setCycleBufferSize sizeErr, p_nBufferSize = %d", bytes));
        return -1;
    }
    int blocks = 0;
    if (bytes > m_nMaxBaseOffset) {
        long long extra = static_cast<long long>(bytes) - m_nMaxBaseOffset;
        blocks = static_cast<int>((extra + m_nBufferBlockSize - 1) / m_nBufferBlockSize);
        if (blocks > MAX_BUFFER_BLOCKS)
            blocks = MAX_BUFFER_BLOCKS;
    }
    m_needSetBufferBlockNum = blocks;
    m_logger.debug(Poco::format("setCycleBufferSize = %d, BufferSize = %d(M), SetBlockNum = %d, NeedBlockNum = %d", bytes,
                                bytes / MIB, m_appliedBlockNum, blocks));
    return 0;
}

int CycleBufferServer::getCycleBufferSize(int& planned, int& present)
{
    planned = m_nMaxBaseOffset + m_nBufferBlockSize * m_appliedBlockNum;
    present = m_nMaxBaseOffset + m_nBufferBlockSize * m_nAlloctedBufferBlockNum;
    return present;
}

int CycleBufferServer::getCoveredStatus(int streamId, int position)
{
    if (streamId < 1 || streamId >= MAX_STREAMS)
        return -1;
    const uint64_t bit = uint64_t(1) << (streamId % 64);
    if (!(m_coveredStreams[streamId / 64].load(std::memory_order_acquire) & bit))
        return 0;
    m_coveredStreams[streamId / 64].fetch_and(~bit, std::memory_order_acq_rel);
    m_coveredAt[streamId].store(-1, std::memory_order_relaxed);
    return position == -1 ? -10 : 0;
}

void CycleBufferServer::setDelSize() { m_delSize = SHRINK_STEP; }

std::atomic<uint64_t>* CycleBufferServer::getStreamHeadAddr(int streamId)
{
    if (!m_streamPositions || streamId < 0 || streamId >= MAX_STREAMS)
        return nullptr;
    return &m_streamPositions[streamId].head;
}

std::atomic<uint64_t>* CycleBufferServer::getStreamTailAddr(int streamId)
{
    if (!m_streamPositions || streamId < 0 || streamId >= MAX_STREAMS)
        return nullptr;
    return &m_streamPositions[streamId].tail;
}

std::atomic<int32_t>* CycleBufferServer::getStreamListStartAddr(int streamId)
{
    if (streamId < 0 || streamId >= MAX_STREAMS)
        return nullptr;
    return m_streamLists[streamId].load(std::memory_order_acquire);
}

int CycleBufferServer::pendingFrames()
{
    std::lock_guard<std::mutex> lock(m_dataLock);
    return (m_tail - m_head + m_nMaxFrameListLength) % m_nMaxFrameListLength;
}
