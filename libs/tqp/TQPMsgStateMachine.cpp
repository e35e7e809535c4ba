#include "TQPMsgStateMachine.h"

#include "CycleBufferServer.h"
#include "TQPMessageHeadParser.h"
#include "TQPSession.h"
#include "TQPWireBytes.h"

#include <Poco/Format.h>
#include <Poco/Logger.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

using tqpwire::get32;

namespace {

Poco::Logger& logger()
{
    static Poco::Logger& l = Poco::Logger::get("TQP");
    return l;
}

// A refused message whose length lies within this bound is skipped over by
// its length; a longer one is taken for damage and re-scanned instead.
constexpr uint64_t BELIEVABLE_MESSAGE_LEN = TQP_DATA_HEAD_LEN + TQPMsgStateMachine::MAX_COMMAND_LEN;

} // namespace

TQPMsgStateMachine::TQPMsgStateMachine() : m_recvBuffer(DEFAULT_RECV_BUFFER_SIZE) {}

TQPMsgStateMachine::~TQPMsgStateMachine() { abandonFrame(); }

void TQPMsgStateMachine::setSessionArray(TQPSession** slots, TQPSession* own)
{
    m_ppSessions = slots;
    m_pOwnSession = own;
}

int TQPMsgStateMachine::alloc(unsigned size)
{
    try {
        m_recvBuffer.resize(std::max<size_t>(size, m_nMessageHeadRecvLen));
    } catch (const std::bad_alloc&) {
        logger().error(Poco::format("TQPMsgStateMachine::alloc failed, size = %?u", size));
        return ERR_NO_MEMORY;
    }
    return 0;
}

int TQPMsgStateMachine::parse(char* data, unsigned len)
{
    if (!data || len == 0) {
        logger().error("TQPMsgStateMachine::parse failed! invalidate param!");
        return ERR_BAD_MESSAGE;
    }
    // Runs under the socket loop's C callbacks: nothing may unwind from here.
    try {
        return parseChunk(data, len);
    } catch (const std::exception& e) {
        logger().error(Poco::format("TQPMsgStateMachine::parse failed! %s", std::string(e.what())));
    }
    // What was under way is lost; the search starts again with the next chunk.
    abandonFrame();
    clearMessageState();
    m_bPendingMark = false;
    m_bResync = false;
    m_replay.clear();
    m_nReplayPos = 0;
    return ERR_NO_MEMORY;
}

int TQPMsgStateMachine::parseChunk(char* data, unsigned len)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    int firstError = 0;
    unsigned pos = 0;
    bool again = false;
    for (;;) {
        // Bytes given back by a re-synchronisation come before the rest of
        // the chunk: they arrived first.
        const bool fromReplay = m_nReplayPos < m_replay.size();
        const unsigned char* src = nullptr;
        unsigned srcLen = 0;
        if (fromReplay) {
            src = reinterpret_cast<const unsigned char*>(m_replay.data()) + m_nReplayPos;
            srcLen = static_cast<unsigned>(m_replay.size() - m_nReplayPos);
        } else if (pos < len || again) {
            src = p + pos;
            srcLen = len - pos;
        } else {
            break;
        }
        again = false;
        unsigned consumed = 0;
        int ret = 0;
        switch (m_nState) {
        case State_SeekBeginMark:
            ret = findHeaderBeginMark(src, srcLen, consumed);
            break;
        case State_RecvHead:
            ret = recvMessageHead(src, srcLen, consumed, again);
            break;
        case State_RecvMediaData:
            ret = recvMediaData(src, srcLen, consumed);
            break;
        case State_RecvCommand:
            ret = recvCommand(src, srcLen, consumed);
            break;
        default:
            ret = discard(src, srcLen, consumed);
            break;
        }
        if (fromReplay)
            m_nReplayPos += consumed;
        else
            pos += consumed;
        if (m_bResync)
            replayHeldBytes();
        if (m_nReplayPos >= m_replay.size() && !m_replay.empty()) {
            m_replay.clear();
            m_nReplayPos = 0;
        }
        if (ret != 0 && firstError == 0)
            firstError = ret;
    }
    return firstError;
}

int TQPMsgStateMachine::findHeaderBeginMark(const unsigned char* data, unsigned len, unsigned& consumed)
{
    consumed = 0;
    if (len == 0)
        return 0;
    unsigned discarded = 0;
    if (m_bPendingMark) {
        m_bPendingMark = false;
        if (data[0] == TQP_BEGIN_MARK_BYTE) {
            // The pair began at the end of the previous chunk.
            m_recvBuffer[0] = static_cast<char>(TQP_BEGIN_MARK_BYTE);
            m_nMessageHeadRecvLen = 1;
            m_nState = State_RecvHead;
            return 0;
        }
        discarded = 1;
    }
    unsigned k = 0;
    while (k + 1 < len && !(data[k] == TQP_BEGIN_MARK_BYTE && data[k + 1] == TQP_BEGIN_MARK_BYTE))
        ++k;
    if (k + 1 < len) {
        consumed = k;
        m_nState = State_RecvHead;
        m_nMessageHeadRecvLen = 0;
    } else {
        consumed = len;
        if (data[len - 1] == TQP_BEGIN_MARK_BYTE) {
            // Kept: it may be the first half of a mark split across reads.
            m_bPendingMark = true;
            k = len - 1;
        } else {
            k = len;
        }
    }
    if (discarded + k)
        logDiscarded(data, k, discarded + k);
    return 0;
}

void TQPMsgStateMachine::logDiscarded(const unsigned char* data, unsigned inChunk, unsigned count)
{
    if (!logger().error())
        return;
    std::string shown(reinterpret_cast<const char*>(data), std::min(inChunk, MAX_LOGGED_DISCARD));
    logger().error(Poco::format(
        "TQPMsgStateMachine::findHeaderBeginMark head data invalid and has been discarded... size : %?d, data :\n%s",
        count, shown));
}

bool TQPMsgStateMachine::gather(const unsigned char* data, unsigned len, unsigned& consumed, unsigned want)
{
    if (m_nMessageHeadRecvLen >= want)
        return true;
    if (m_recvBuffer.size() < want)
        m_recvBuffer.resize(std::max<size_t>(want, TQP_MAX_HEAD_LEN));
    const unsigned n = std::min(want - m_nMessageHeadRecvLen, len - consumed);
    std::memcpy(m_recvBuffer.data() + m_nMessageHeadRecvLen, data + consumed, n);
    m_nMessageHeadRecvLen += n;
    consumed += n;
    return m_nMessageHeadRecvLen >= want;
}

bool TQPMsgStateMachine::checkHeader() const
{
    return TQPMessageHeadParser::checkDataHead(reinterpret_cast<const unsigned char*>(m_recvBuffer.data()));
}

unsigned TQPMsgStateMachine::routeHeadLen() const
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(m_recvBuffer.data());
    if (b[15] == 0)
        return 0;
    return TQP_ROUTE_HEAD_FIXED_LEN + TQP_ROUTE_INFO_LEN * b[77];
}

uint32_t TQPMsgStateMachine::heldLenField() const
{
    return get32(reinterpret_cast<const unsigned char*>(m_recvBuffer.data()) + 11);
}

int TQPMsgStateMachine::recvMessageHead(const unsigned char* data, unsigned len, unsigned& consumed, bool& again)
{
    consumed = 0;
    if (!gather(data, len, consumed, TQP_DATA_HEAD_LEN))
        return 0;
    if (!checkHeader()) {
        logger().error("TQPMsgStateMachine::checkHeader failed!");
        resynchronise();
        return 0;
    }
    const unsigned char* b = reinterpret_cast<const unsigned char*>(m_recvBuffer.data());
    unsigned headLen = TQP_DATA_HEAD_LEN;
    if (b[15] != 0) {
        if (!gather(data, len, consumed, TQP_DATA_HEAD_LEN + TQP_ROUTE_HEAD_FIXED_LEN))
            return 0;
        b = reinterpret_cast<const unsigned char*>(m_recvBuffer.data());
        if (b[77] < 1) {
            logger().error("TQPMsgStateMachine::recvMessageHead Meida error, pRouteHeader->routeNum < 1");
            resynchronise();
            return ERR_BAD_MESSAGE;
        }
        headLen += routeHeadLen();
        if (!gather(data, len, consumed, headLen))
            return 0;
        b = reinterpret_cast<const unsigned char*>(m_recvBuffer.data());
    }
    if (b[3] == TQPMessageType_Media) {
        if (!gather(data, len, consumed, headLen + TQP_MEDIA_HEAD_LEN))
            return 0;
        m_nState = State_RecvMediaData;
    } else {
        m_nState = State_RecvCommand;
    }
    // The next step runs even when the input is used up, so that an empty
    // payload or frame, or a refused length, is dealt with in this call.
    again = true;
    return 0;
}

int TQPMsgStateMachine::recvCommand(const unsigned char* data, unsigned len, unsigned& consumed)
{
    consumed = 0;
    if (!m_bBodyStarted) {
        const uint32_t lenField = heldLenField();
        if (lenField > MAX_COMMAND_LEN) {
            logger().error(Poco::format("TQPMsgStateMachine::recvCommand bad PayloadLen, PayloadLen = %?d", lenField));
            resynchronise();
            return ERR_BAD_MESSAGE;
        }
        const int64_t payloadLen = int64_t(lenField) - int64_t(routeHeadLen());
        if (payloadLen < 0) {
            logger().error(Poco::format("TQPMsgStateMachine::recvCommand bad PayloadLen, PayloadLen = %?d", payloadLen));
            resynchronise();
            return ERR_BAD_MESSAGE;
        }
        const size_t need = m_nMessageHeadRecvLen + static_cast<size_t>(payloadLen);
        if (m_recvBuffer.size() < need) {
            try {
                m_recvBuffer.resize(need);
            } catch (const std::bad_alloc&) {
                logger().error(Poco::format("TQPMsgStateMachine::recvCommand no memory for PayloadLen = %?d",
                                            payloadLen));
                dropCurrentMessage(uint64_t(lenField) + TQP_DATA_HEAD_LEN, BELIEVABLE_MESSAGE_LEN);
                return ERR_NO_MEMORY;
            }
        }
        m_nBodyExpected = static_cast<unsigned>(payloadLen);
        m_bBodyStarted = true;
    }
    const unsigned n = std::min(m_nBodyExpected, len);
    if (n) {
        std::memcpy(m_recvBuffer.data() + m_nMessageHeadRecvLen, data, n);
        m_nMessageHeadRecvLen += n;
        m_nBodyExpected -= n;
        consumed = n;
    }
    if (m_nBodyExpected > 0)
        return 0;

    TQPMessageHead head;
    unsigned headLen = 0;
    int ret = TQPMessageHeadParser::parse(m_recvBuffer.data(), m_nMessageHeadRecvLen, head, headLen);
    if (ret != 0) {
        logger().error(Poco::format("TQPMsgStateMachine::recvCommand TQPMessageHeadParser::parse error, nRet = %?d", ret));
        resynchronise();
        return ret;
    }
    TQPMessage msg;
    msg.setTQPMessageHead(head);
    const unsigned payloadLen = m_nMessageHeadRecvLen - headLen;
    ret = msg.setPayloadData(m_recvBuffer.data() + headLen, payloadLen);
    clearMessageState();
    if (ret != 0) {
        // The bytes were all taken, so the stream stays in step; only this
        // message is lost.
        logger().error(Poco::format("TQPMsgStateMachine::recvCommand message dropped, no memory for PayloadLen = %?u",
                                    payloadLen));
        return ERR_NO_MEMORY;
    }
    m_messages.push_back(std::move(msg));
    return 0;
}

TQPSession* TQPMsgStateMachine::findMediaSession() const
{
    const uint32_t sessionId = get32(reinterpret_cast<const unsigned char*>(m_recvBuffer.data()) + 7);
    if (sessionId == 0 || (sessionId & 0x80000000u))
        return m_pOwnSession;
    TQPSession* found = nullptr;
    if (m_ppSessions) {
        for (unsigned i = 0; i < SESSION_SLOTS; ++i) {
            if (m_ppSessions[i] && m_ppSessions[i]->getSessionID() == sessionId)
                found = m_ppSessions[i];
        }
    }
    if (!found && m_ppSessions) {
        // The reply that gives a stream session its id may arrive in the same
        // read as the first frames under that id, and it is dispatched only
        // after the read is cut: a lone media session still opening takes them.
        TQPSession* opening = nullptr;
        int count = 0;
        for (unsigned i = 0; i < SESSION_SLOTS; ++i) {
            TQPSession* s = m_ppSessions[i];
            if (s && s->getMediaOnDefaultStream() && s->getSessionState() == TQPSession::TQPSessionState_Opening) {
                opening = s;
                ++count;
            }
        }
        if (count == 1)
            found = opening;
    }
    // A server may send a stream's frames on the stream's own session; they
    // go into the connection's one frame stream, which the default session
    // holds.
    if (found && found->getCycleBufferStreamID() <= 0 && found->getMediaOnDefaultStream() && m_pOwnSession &&
        m_pOwnSession->getCycleBufferStreamID() > 0)
        return m_pOwnSession;
    return found;
}

int TQPMsgStateMachine::recvMediaData(const unsigned char* data, unsigned len, unsigned& consumed)
{
    consumed = 0;
    if (!m_bFrameStarted) {
        const uint64_t total = uint64_t(heldLenField()) + TQP_DATA_HEAD_LEN;
        if (!m_pCycleBufferServer) {
            dropCurrentMessage(total, BELIEVABLE_MESSAGE_LEN);
            return ERR_NO_FRAME_BUFFER;
        }
        if (total < m_nMessageHeadRecvLen) {
            // The length ends inside the heads: nothing is reserved, and the
            // heads are searched for the next begin mark.
            logger().error(Poco::format("TQPMsgStateMachine::recvMediaData bad Len, Len = %?u, MessageHeadRecvLen = %?u",
                                        heldLenField(), m_nMessageHeadRecvLen));
            resynchronise();
            return ERR_BAD_MESSAGE;
        }
        m_pCurrentSession = findMediaSession();
        if (!m_pCurrentSession) {
            logger().error("TQPMsgStateMachine::recvMediaData m_pCurrentSession == NULL!");
            dropCurrentMessage(total, BELIEVABLE_MESSAGE_LEN);
            return ERR_NO_SESSION;
        }
        const int streamId = m_pCurrentSession->getCycleBufferStreamID();
        if (streamId <= 0) {
            logger().error("TQPMsgStateMachine::recvMediaData nCycleBufferStreamID <= 0!");
            dropCurrentMessage(total, BELIEVABLE_MESSAGE_LEN);
            return ERR_BAD_MESSAGE;
        }
        char* slot = nullptr;
        int node = -1;
        const int size = total > uint64_t(INT32_MAX) ? INT32_MAX : static_cast<int>(total);
        int ret = m_pCycleBufferServer->getNeedBuffer(slot, size, node, static_cast<short>(streamId));
        if (ret != 0 || !slot) {
            logger().error(Poco::format("TQPMsgStateMachine::recvMediaData m_pCycleBufferServer->getNeedBuffer error, "
                                        "nRet = %?d, CycleBufferStreamID = %?d",
                                        ret, streamId));
            dropCurrentMessage(total, BELIEVABLE_MESSAGE_LEN);
            return ret != 0 ? ret : ERR_BAD_MESSAGE;
        }
        std::memcpy(slot, m_recvBuffer.data(), m_nMessageHeadRecvLen);
        m_nStreamId = streamId;
        m_nFrameNodeId = node;
        m_pFrameStart = slot + m_nMessageHeadRecvLen;
        m_pWritePos = m_pFrameStart;
        m_nFrameLen = m_nFrameExpected = static_cast<unsigned>(total - m_nMessageHeadRecvLen);
        m_bFrameStarted = true;
    }
    const unsigned n = std::min(m_nFrameExpected, len);
    if (n) {
        std::memcpy(m_pWritePos, data, n);
        m_pWritePos += n;
        m_nFrameExpected -= n;
        consumed = n;
    }
    if (m_nFrameExpected > 0)
        return 0;

    TQPMessageHead head;
    unsigned headLen = 0;
    int ret = TQPMessageHeadParser::parse(m_recvBuffer.data(), m_nMessageHeadRecvLen, head, headLen);
    if (ret != 0) {
        logger().error(Poco::format("TQPMsgStateMachine::recvMediaData TQPMessageHeadParser::parse error, nRet = %?d, "
                                    "CycleBufferStreamID = %?d",
                                    ret, m_nStreamId));
        abandonFrame();
        clearMessageState();
        return ret;
    }
    if (headLen != m_nMessageHeadRecvLen) {
        logger().error(Poco::format("TQPMsgStateMachine::recvMediaData TQPMessageHeadParser::parse ConsumeLen error, "
                                    "MessageHeadRecvLen = %?d, ConsumeLen = %?d, CycleBufferStreamID = %?d",
                                    m_nMessageHeadRecvLen, headLen, m_nStreamId));
        abandonFrame();
        clearMessageState();
        return ERR_BAD_MESSAGE;
    }
    TQPMessage msg;
    msg.setTQPMessageHead(head);
    // Borrowed: the frame stays in its ring buffer slot.
    msg.setPayloadData(m_pFrameStart, m_nFrameLen);
    m_messages.push_back(std::move(msg));
    m_pCycleBufferServer->writeOver(m_nFrameNodeId, true);
    m_nFrameNodeId = -1;
    clearMessageState();
    return 0;
}

int TQPMsgStateMachine::discard(const unsigned char* data, unsigned len, unsigned& consumed)
{
    const uint64_t n = std::min<uint64_t>(m_nDiscardRemaining, len);
    consumed = static_cast<unsigned>(n);
    m_nDiscardRemaining -= n;
    if (m_nDiscardRemaining == 0)
        m_nState = State_SeekBeginMark;
    return 0;
}

void TQPMsgStateMachine::resynchronise() { m_bResync = true; }

void TQPMsgStateMachine::replayHeldBytes()
{
    m_bResync = false;
    abandonFrame();
    // Everything after the refused begin mark is searched again, ahead of any
    // bytes still waiting to be replayed: a message may begin right after a
    // stray 0xAF, inside the refused heads.
    std::vector<char> next;
    if (m_nMessageHeadRecvLen > 1)
        next.assign(m_recvBuffer.begin() + 1, m_recvBuffer.begin() + m_nMessageHeadRecvLen);
    if (m_nReplayPos < m_replay.size())
        next.insert(next.end(), m_replay.begin() + static_cast<std::ptrdiff_t>(m_nReplayPos), m_replay.end());
    m_replay.swap(next);
    m_nReplayPos = 0;
    clearMessageState();
}

void TQPMsgStateMachine::dropCurrentMessage(uint64_t wholeLen, uint64_t believableLen)
{
    if (wholeLen < m_nMessageHeadRecvLen || wholeLen > believableLen) {
        resynchronise();
        return;
    }
    const uint64_t rest = wholeLen - m_nMessageHeadRecvLen;
    abandonFrame();
    clearMessageState();
    m_nDiscardRemaining = rest;
    m_nState = rest ? State_Discard : State_SeekBeginMark;
}

void TQPMsgStateMachine::abandonFrame()
{
    // Completed but not handed to the stream, so the ring can reuse it.
    if (m_nFrameNodeId >= 0 && m_pCycleBufferServer)
        m_pCycleBufferServer->writeOver(m_nFrameNodeId, false);
    m_nFrameNodeId = -1;
}

void TQPMsgStateMachine::clearMessageState()
{
    m_nState = State_SeekBeginMark;
    m_nMessageHeadRecvLen = 0;
    m_nBodyExpected = 0;
    m_bBodyStarted = false;
    m_nDiscardRemaining = 0;
    m_pCurrentSession = nullptr;
    m_nStreamId = 0;
    m_pWritePos = nullptr;
    m_nFrameExpected = 0;
    m_bFrameStarted = false;
    m_pFrameStart = nullptr;
    m_nFrameLen = 0;
}

int TQPMsgStateMachine::getAllMessage(std::vector<TQPMessage>& out)
{
    out.reserve(out.size() + m_messages.size());
    for (auto& msg : m_messages)
        out.push_back(std::move(msg));
    m_messages.clear();
    return 0;
}

int TQPMsgStateMachine::popMessage(TQPMessage& out)
{
    if (m_messages.empty())
        return 1;
    out = m_messages.front();
    m_messages.pop_front();
    return 0;
}

void TQPMsgStateMachine::reset()
{
    m_messages.clear();
    abandonFrame();
    clearMessageState();
    m_bPendingMark = false;
    m_bResync = false;
    m_replay.clear();
    m_nReplayPos = 0;
}

void TQPMsgStateMachine::release()
{
    reset();
    std::vector<char>().swap(m_recvBuffer);
    std::vector<char>().swap(m_replay);
}
