#pragma once
#include "ITQPConnectionEventListener.h"
#include "TQPMessage.h"
#include "TQPMsgStateMachine.h"
#include "TQPSession.h"
#include "TQPSocketInterface.h"
#include "TQPUIDHelper.h"

#include <Poco/AutoPtr.h>
#include <Poco/Mutex.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CycleBufferClient;
class CycleBufferServer;

// One protocol connection: the state that belongs to one TCP socket between
// this unit and a peer. Owned by the connection table and reached only
// through it; every call comes in under the table's lock.
class TQPConnection
{
public:
    enum TQPConnectionState
    {
        TQPConnectionState_Init = 0,
        TQPConnectionState_Normal = 1,
        TQPConnectionState_Timeout = 2,
        TQPConnectionState_Closed = 3,
        TQPConnectionState_ReConnecting = 4,
        TQPConnectionState_ReConnected = 5,
        TQPConnectionState_GetKey = 6,
        TQPConnectionState_ReLogin = 7
    };

    enum TQPConnectionNetCtrl
    {
        TQPConnectionNetCtrl_Normal = 0,
        TQPConnectionNetCtrl_Disconnect = 1,
        TQPConnectionNetCtrl_ReConnecting = 2,
        TQPConnectionNetCtrl_Connected = 3,
        TQPConnectionNetCtrl_ReConnected = 4,
        TQPConnectionNetCtrl_GotKey = 5
    };

    enum TQPConnectionType
    {
        TQPConnectionType_TCP = 0,
        TQPConnectionType_SSL = 1
    };

    static constexpr int SESSION_SLOTS = 400;
    static constexpr unsigned MAX_SEND_BUFFER_SIZE = 10485760;
    static constexpr unsigned CMU_FIRST_SESSION_ID = 80000000;
    static constexpr unsigned DEFAULT_TIMEOUT = 120;
    // A reply that has waited this many SDK seconds for its taker is an
    // orphan: its sender gave up.
    static constexpr unsigned OUTSTANDING_REQUEST_LIMIT = 120;

    TQPConnection();
    virtual ~TQPConnection();
    TQPConnection(const TQPConnection&) = delete;
    TQPConnection& operator=(const TQPConnection&) = delete;

    // ---- set-up and tear-down ----
    void setCycleBufferServer(CycleBufferServer* server) { m_cycleBufferServer = server; }
    void setUType(const TQPNetworkUnitType& type) { m_uType = type; }
    TQPNetworkUnitType getUType() const { return m_uType; }
    void setConnectionHandle(const long& handle) { m_connectionHandle = handle; }
    long getConnectionHandle() const { return m_connectionHandle; }
    void setUID(const std::string& uid) { m_uid = uid; }
    const std::string& getUID() const { return m_uid; }

    int init(TQPSocketInterface* socket, ITQPConnectionEventListener* listener, unsigned sendBufferSize,
             unsigned recvBufferSize);
    void unInit();
    void updateSocket(TQPSocketInterface* socket);

    TQPConnectionState getState() const { return m_state.load(); }
    void setState(TQPConnectionState state) { m_state.store(state); }
    TQPConnectionType getType() const { return m_type; }
    void setType(TQPConnectionType type) { m_type = type; }
    TQPSocketInterface* getSocket() const { return m_socket; }
    TQPSocketInterface* getLastSocket() const { return m_lastSocket; }
    const std::string& getRemoteIP() const { return m_remoteIP; }
    int getRemotePort() const { return m_remotePort; }
    const std::string& getLocalIP() const { return m_localIP; }
    int getLocalPort() const { return m_localPort; }

    // ---- sessions ----
    int newSession(long& sessionHandle, bool media);
    void delSession(long sessionHandle);
    int getSessionIndex(long sessionHandle);
    int getSessionID(long sessionHandle, unsigned& sessionId);
    Poco::AutoPtr<CycleBufferClient> getCycleBufferClient(long sessionHandle);
    long createSessionHandle(int slot);
    unsigned getNextCSeq();

    // ---- sending ----
    int sendMessage(long sessionHandle, const TQPMessage& msg, bool queued);
    int sendBySocket(const TQPMessage& msg);
    int sendCommandMessage(const TQPMessage& msg);
    int sendMediaMessage(const TQPMessage& msg);
    int checkSendBuf(int need, char*& buf, int& size);
    int ReleaseTempSendBuf();
    int allocSendBuf(int size);
    int sendBySocket();
    int sendBySocket(TQPSession* session);

    // ---- taking received messages ----
    int getMessage(long sessionHandle, TQPMessageType type, TQPMessage& out);
    int getMessage(long sessionHandle, TQPMessageType type, unsigned cseq, TQPMessage& out);
    int getMessage(long sessionHandle, TQPMessageType type, std::vector<TQPMessage>& out);

    // A waiter that gives up on the reply to the request it sent with this
    // CSeq says so; a reply arriving later, or already queued, is dropped.
    void cancelRequest(unsigned cseq);
    bool isRequestOutstanding(unsigned cseq);

    // ---- receiving ----
    int handleRecvData(char* data, unsigned len);
    int handleRecvMessage();
    int handleReqMessage(TQPMessage& msg);
    int handleRespMessage(const TQPMessage& msg);
    int handlePostMessage(const TQPMessage& msg);
    int handleFileMessage(const TQPMessage& msg);
    int queueOnSession(const TQPMessage& msg, TQPMessageType type, const char* function);
    int handleMediaMessage(const TQPMessage& msg);
    int getRouteMessage(std::vector<TQPMessage>& out);
    int pushRecvMessage(const TQPMessage& msg);
    void clearClosedSession();
    void handleDisconnect();

    // ---- heartbeats ----
    int handleHeartbeat();
    int sendHeartbeatReq(long sessionHandle);
    int sendHeartbeatResp(long sessionHandle, const TQPMessage& request);
    int handleHeartbeatReq(const TQPMessage& request);
    int handleHeartbeatResp(const TQPMessage& response);
    void setHeartbeatReqInterval(unsigned interval) { m_heartbeatReqInterval = interval; }
    unsigned getHeartbeatReqInterval() const { return m_heartbeatReqInterval; }
    void setHeartbeatTimeout(unsigned timeout) { m_heartbeatTimeout = timeout; }
    unsigned getHeartbeatTimeout() const { return m_heartbeatTimeout; }

    static void printCounter();
    static std::atomic<int> counter;

private:
    TQPSession* sessionAt(long sessionHandle);  // null for a refused handle; default session for <= 0
    TQPSession* findSessionByID(unsigned sessionId);
    int freeSlot() const;
    void raise(long sessionHandle, TQPMessageType type, TQPConnectionEventType event, TQPSocketInterface* socket);
    void closeSessionAfterSend(TQPSession* session, const char* text);
    void freeSendBuffer();
    void registerRequest(unsigned cseq);
    void dropQueuedReplies(unsigned cseq);
    void forgetTakenReply(const TQPMessage& msg);
    void expireOutstandingRequests();
    bool isHeartbeat(const TQPMessage& msg) const;

    long m_connectionHandle = 0;
    TQPNetworkUnitType m_uType = static_cast<TQPNetworkUnitType>(0);
    std::string m_uid;
    TQPSocketInterface* m_socket = nullptr;
    TQPSocketInterface* m_lastSocket = nullptr;
    std::atomic<TQPConnectionState> m_state{TQPConnectionState_Init};
    TQPConnectionType m_type = TQPConnectionType_TCP;
    int m_sendBufSize = 0;
    unsigned m_recvBufSize = 0;
    TQPSession m_defaultSession;
    TQPSession* m_sessions[SESSION_SLOTS] = {};
    unsigned m_nextSessionID = 0;
    unsigned m_heartbeatReqInterval = 20;
    unsigned m_heartbeatTimeout = DEFAULT_TIMEOUT;
    std::string m_remoteIP;
    int m_remotePort = 0;
    std::string m_localIP;
    int m_localPort = 0;
    Poco::Mutex m_sessionLock;
    Poco::Mutex m_sendLock;
    char* m_sendBuf = nullptr;
    char* m_tempSendBuf = nullptr;
    TQPMsgStateMachine m_stateMachine;
    ITQPConnectionEventListener* m_listener = nullptr;
    uint16_t m_cseq = 0;
    CycleBufferServer* m_cycleBufferServer = nullptr;
    // CSeq of each request sent and not yet answered -> when it was sent.
    std::map<unsigned, unsigned> m_outstanding;
};
