#include "TQPSession.h"

#include "CycleBufferClient.h"
#include "CycleBufferServer.h"
#include "System.h"
#include "TQPLogMacros.h"

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

// A copy whose owned payload could not be had from the memory pool: the
// message must fail rather than travel on without its body.
bool lostPayload(const TQPMessage& source, const TQPMessage& copy)
{
    return source.getPayloadDataLen() > 0 && source.getPayloadData() && !copy.getPayloadData();
}

bool matchesType(const TQPMessage& msg, TQPMessageType type)
{
    return type == TQPMessageType_None || msg.getTQPMessageHead().getTQPDataHead().getMessageType() == type;
}

} // namespace

TQPSession::TQPSession() = default;

TQPSession::~TQPSession()
{
    if (m_cycleBufferStreamID > 0 && m_cycleBufferServer)
        m_cycleBufferServer->recoverMediaStreamId(m_cycleBufferStreamID);
    m_cycleBufferClient = nullptr;
}

Poco::AutoPtr<CycleBufferClient> TQPSession::getCycleBufferClient() const
{
    return m_cycleBufferClient;
}

std::vector<TQPMessage>* TQPSession::queueOf(TQPSessionMessageQueueType queue)
{
    switch (queue) {
    case TQPSessionMessageQueue_Recv:
        return &m_recvQueue;
    case TQPSessionMessageQueue_Send:
        return &m_sendQueue;
    case TQPSessionMessageQueue_Route:
        return &m_routeQueue;
    }
    return nullptr;
}

int TQPSession::getMessageQueue(TQPSessionMessageQueueType queue, std::vector<TQPMessage>*& out)
{
    std::vector<TQPMessage>* q = queueOf(queue);
    if (!q)
        return -1;
    out = q;
    return 0;
}

int TQPSession::pushMessage(TQPSessionMessageQueueType queue, const TQPMessage& msg)
{
    std::vector<TQPMessage>* q = queueOf(queue);
    return q ? pushMessage(*q, msg) : -1;
}

int TQPSession::pushMessage(TQPSessionMessageQueueType queue, const std::vector<TQPMessage>& msgs)
{
    std::vector<TQPMessage>* q = queueOf(queue);
    return q ? pushMessage(*q, msgs) : -1;
}

int TQPSession::pushMessage(std::vector<TQPMessage>& queue, const TQPMessage& msg)
{
    if (queue.size() + 1 > MAX_QUEUE_SIZE)
        return -6;
    queue.push_back(msg);
    if (lostPayload(msg, queue.back())) {
        queue.pop_back();
        return NO_MEMORY;
    }
    return 0;
}

int TQPSession::pushMessage(std::vector<TQPMessage>& queue, const std::vector<TQPMessage>& msgs)
{
    if (queue.size() + msgs.size() > MAX_QUEUE_SIZE)
        return -6;
    size_t before = queue.size();
    queue.insert(queue.end(), msgs.begin(), msgs.end());
    for (size_t i = 0; i < msgs.size(); ++i) {
        if (lostPayload(msgs[i], queue[before + i])) {
            queue.resize(before);
            return NO_MEMORY;
        }
    }
    return 0;
}

int TQPSession::popMessage(TQPSessionMessageQueueType queue, TQPMessageType type, TQPMessage& out)
{
    std::vector<TQPMessage>* q = queueOf(queue);
    return q ? popMessage(*q, type, out) : -1;
}

int TQPSession::popMessage(TQPSessionMessageQueueType queue, TQPMessageType type, unsigned cseq, TQPMessage& out)
{
    std::vector<TQPMessage>* q = queueOf(queue);
    return q ? popMessage(*q, type, cseq, out) : -1;
}

int TQPSession::popMessage(TQPSessionMessageQueueType queue, TQPMessageType type, std::vector<TQPMessage>& out)
{
    std::vector<TQPMessage>* q = queueOf(queue);
    return q ? popMessage(*q, type, out) : -1;
}

int TQPSession::popMessage(std::vector<TQPMessage>& queue, TQPMessageType type, TQPMessage& out)
{
    if (queue.empty())
        return -7;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (matchesType(*it, type)) {
            out = *it;
            if (lostPayload(*it, out))
                return NO_MEMORY;  // stays queued for a later take
            queue.erase(it);
            return 0;
        }
    }
    return -3;
}

int TQPSession::popMessage(std::vector<TQPMessage>& queue, TQPMessageType type, unsigned cseq, TQPMessage& out)
{
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->getTQPMessageHead().getTQPDataHead().getCSeq() == cseq && matchesType(*it, type)) {
            out = *it;
            if (lostPayload(*it, out))
                return NO_MEMORY;  // stays queued for a later take
            queue.erase(it);
            return 0;
        }
    }
    return -3;
}

int TQPSession::popMessage(std::vector<TQPMessage>& queue, TQPMessageType type, std::vector<TQPMessage>& out)
{
    if (queue.empty())
        return -7;
    out.clear();
    if (type == TQPMessageType_None) {
        out.swap(queue);
        queue.clear();
        return 0;
    }
    std::vector<TQPMessage> rest;
    for (auto& msg : queue) {
        std::vector<TQPMessage>& to = matchesType(msg, type) ? out : rest;
        to.push_back(msg);
        if (lostPayload(msg, to.back())) {
            out.clear();
            return NO_MEMORY;  // the queue is left as it was
        }
    }
    queue.swap(rest);
    return out.empty() ? -3 : 0;
}

size_t TQPSession::removeMessages(TQPSessionMessageQueueType queue, TQPMessageType type, unsigned cseq)
{
    std::vector<TQPMessage>* q = queueOf(queue);
    if (!q)
        return 0;
    size_t before = q->size();
    for (auto it = q->begin(); it != q->end();) {
        if (it->getTQPMessageHead().getTQPDataHead().getCSeq() == cseq && matchesType(*it, type))
            it = q->erase(it);
        else
            ++it;
    }
    return before - q->size();
}

bool TQPSession::empty() const
{
    return m_sendQueue.empty() && m_recvQueue.empty() && m_routeQueue.empty();
}

void TQPSession::logSize(long connectionHandle)
{
    int sendCount = static_cast<int>(m_sendQueue.size());
    int recvCount = static_cast<int>(m_recvQueue.size());
    int routeCount = static_cast<int>(m_routeQueue.size());
    if (sendCount <= 10 && recvCount <= 10 && routeCount <= 10)
        return;
    unsigned now = static_cast<unsigned>(System::getSecondCount());
    if (now < m_lastCacheLogTime || now - m_lastCacheLogTime > 5) {
        TQP_ERROR(logger(),
                  "TQPSession::logSize Message cache too much, SendMap Size = %d, RecvMap Size = %d, RouteMap Size = "
                  "%d, ConnectionHandle = %ld, SessionHandle = %ld",
                  sendCount, recvCount, routeCount, connectionHandle, m_sessionHandle);
        m_lastCacheLogTime = now;
    }
}

int TQPSession::initCycleBufferClient(CycleBufferServer* server)
{
    if (!server)
        return -4;
    if (m_cycleBufferStreamID > 0 && m_cycleBufferServer) {
        m_cycleBufferServer->recoverMediaStreamId(m_cycleBufferStreamID);
        m_cycleBufferStreamID = 0;
    }
    int streamId = 0;
    int ret = server->applyMediaStreamId(streamId);
    if (ret != 0)
        return ret;
    m_cycleBufferStreamID = streamId;
    m_cycleBufferClient = nullptr;
    m_cycleBufferClient = new CycleBufferClient(1, streamId);
    m_cycleBufferClient->init(server);
    m_cycleBufferServer = server;
    return 0;
}
