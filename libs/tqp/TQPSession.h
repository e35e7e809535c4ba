#pragma once
#include "CycleBufferClient.h"
#include "TQPMessage.h"

#include <Poco/AutoPtr.h>

#include <vector>

class CycleBufferServer;

// One session of a protocol connection: identity, state, heartbeat times,
// three message queues and, for media, a reader of the frame ring buffer.
// It has no lock of its own; the owning connection's session lock guards it.
class TQPSession
{
public:
    enum TQPSessionState
    {
        TQPSessionState_New = 0,
        TQPSessionState_Opening = 1,
        TQPSessionState_Opened = 2,
        TQPSessionState_Closing = 3,
        TQPSessionState_Closed = 4
    };

    enum TQPSessionMessageQueueType
    {
        TQPSessionMessageQueue_Recv = 1,
        TQPSessionMessageQueue_Send = 2,
        TQPSessionMessageQueue_Route = 3
    };

    static constexpr size_t MAX_QUEUE_SIZE = 10240;
    // The memory pool had no room for a copy of a message's payload.
    static constexpr int NO_MEMORY = -1003;

    TQPSession();
    virtual ~TQPSession();
    TQPSession(const TQPSession&) = delete;
    TQPSession& operator=(const TQPSession&) = delete;

    void setSessionHandle(long handle) { m_sessionHandle = handle; }
    long getSessionHandle() const { return m_sessionHandle; }
    void setSessionID(unsigned id) { m_sessionID = id; }
    unsigned getSessionID() const { return m_sessionID; }
    void setSessionState(TQPSessionState state) { m_state = state; }
    TQPSessionState getSessionState() const { return m_state; }
    void setCreateSessionCSeq(unsigned cseq) { m_createSessionCSeq = cseq; }
    unsigned getCreateSessionCSeq() const { return m_createSessionCSeq; }
    void setHeartbeatReqTime(unsigned time) { m_heartbeatReqTime = time; }
    unsigned getHeartbeatReqTime() const { return m_heartbeatReqTime; }
    void setHeartbeatRespTime(unsigned time) { m_heartbeatRespTime = time; }
    unsigned getHeartbeatRespTime() const { return m_heartbeatRespTime; }
    void setCycleBufferStreamID(int id) { m_cycleBufferStreamID = id; }
    int getCycleBufferStreamID() const { return m_cycleBufferStreamID; }
    // A media session opened by this side: the server may send its frames
    // under the session's own id, and they go to the connection's frame
    // stream, which the default session holds.
    void setMediaOnDefaultStream(bool on) { m_mediaOnDefaultStream = on; }
    bool getMediaOnDefaultStream() const { return m_mediaOnDefaultStream; }
    // A new reference to the reader, or null.
    Poco::AutoPtr<CycleBufferClient> getCycleBufferClient() const;

    // Result codes: 0 success, -1 bad queue type, -3 no match, -6 full, -7
    // empty, NO_MEMORY when a payload could not be copied (nothing changed).
    int pushMessage(TQPSessionMessageQueueType queue, const TQPMessage& msg);
    int pushMessage(TQPSessionMessageQueueType queue, const std::vector<TQPMessage>& msgs);
    int getMessageQueue(TQPSessionMessageQueueType queue, std::vector<TQPMessage>*& out);
    int pushMessage(std::vector<TQPMessage>& queue, const TQPMessage& msg);
    int pushMessage(std::vector<TQPMessage>& queue, const std::vector<TQPMessage>& msgs);

    int popMessage(TQPSessionMessageQueueType queue, TQPMessageType type, TQPMessage& out);
    int popMessage(TQPSessionMessageQueueType queue, TQPMessageType type, unsigned cseq, TQPMessage& out);
    int popMessage(TQPSessionMessageQueueType queue, TQPMessageType type, std::vector<TQPMessage>& out);
    int popMessage(std::vector<TQPMessage>& queue, TQPMessageType type, TQPMessage& out);
    int popMessage(std::vector<TQPMessage>& queue, TQPMessageType type, unsigned cseq, TQPMessage& out);
    int popMessage(std::vector<TQPMessage>& queue, TQPMessageType type, std::vector<TQPMessage>& out);

    // Removes every message of the queue whose CSeq and type match; the
    // number removed. Used to drop replies that nobody waits for any more.
    size_t removeMessages(TQPSessionMessageQueueType queue, TQPMessageType type, unsigned cseq);

    bool empty() const;
    void logSize(long connectionHandle);
    int initCycleBufferClient(CycleBufferServer* server);

private:
    std::vector<TQPMessage>* queueOf(TQPSessionMessageQueueType queue);

    long m_sessionHandle = 0;
    unsigned m_sessionID = 0;
    TQPSessionState m_state = TQPSessionState_New;
    unsigned m_createSessionCSeq = 0;
    unsigned m_heartbeatReqTime = 0;
    unsigned m_heartbeatRespTime = 0;
    std::vector<TQPMessage> m_sendQueue;
    std::vector<TQPMessage> m_recvQueue;
    std::vector<TQPMessage> m_routeQueue;
    unsigned m_lastCacheLogTime = 0;
    CycleBufferServer* m_cycleBufferServer = nullptr;
    Poco::AutoPtr<CycleBufferClient> m_cycleBufferClient;
    int m_cycleBufferStreamID = 0;
    bool m_mediaOnDefaultStream = false;
};
