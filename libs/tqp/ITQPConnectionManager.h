#pragma once
#include "ITQPConnectionEventListener.h"
#include "TQPBaseWorker.h"
#include "TQPConnection.h"
#include "TQPSocketInterface.h"
#include "TQPUIDHelper.h"

#include <Poco/AutoPtr.h>
#include <Poco/Mutex.h>

#include <string>
#include <vector>

class CycleBufferClient;
class CycleBufferServer;

// Every protocol connection of the process in one table of 1000 slots,
// reached only by connection handle. One recursive lock guards the table and
// everything done through it (lock order: table, session, send).
class ITQPConnectionManager : public TQPBaseWorker
{
public:
    static constexpr int CONNECTION_SLOTS = 1000;

    ITQPConnectionManager();
    ~ITQPConnectionManager() override;

    int work() override = 0;
    virtual int init();
    virtual void unInit();
    virtual int handleSocketEvent(TQPSocketEventType type, TQPSocketData* data) = 0;

    void setEventListener(ITQPConnectionEventListener* listener) { m_listener = listener; }
    void setLocalUID(const std::string& uid) { m_localUID = uid; }
    const std::string& getLocalUID() const { return m_localUID; }
    void setCycleBufferServer(CycleBufferServer* server) { m_cycleBufferServer = server; }

    long createConnectionHandle(int slot);
    int getConnectionIndex(long handle);
    // The connection of a table slot, or null; for callers that run inside
    // the table lock (the route manager runs in the routing round).
    TQPConnection* getConnectionAt(int slot) const
    {
        return slot >= 0 && slot < CONNECTION_SLOTS ? m_connections[slot] : nullptr;
    }
    Poco::Mutex& getTableLock() { return m_tableLock; }

    // ---- connections ----
    int addTQPConnection(TQPSocketInterface* socket, unsigned sendBufferSize, unsigned recvBufferSize, long& handle);
    void delTQPConnection(long handle);
    void delAllTQPConnectionByType(TQPConnection::TQPConnectionType type);
    bool isConnectionExist(TQPSocketInterface* socket, long& handle);
    bool isConnectionExistForLogin(TQPSocketInterface* socket, long& handle);
    bool isConnectionExist(long handle);
    int getConnectionState(long handle, TQPConnection::TQPConnectionState& state);
    int getSocket(long handle, TQPSocketInterface*& socket);
    int getSocketNetWorkInfo(long handle, std::string& ip, int& port);
    int getConncetionNetInfo(long handle, std::string& remoteIP, int& remotePort, std::string& localIP,
                             int& localPort);
    int updateConnectionNetState(long handle, TQPSocketInterface* socket, TQPConnection::TQPConnectionNetCtrl ctrl);

    // ---- sessions and CSeq ----
    int newSession(long handle, long& sessionHandle, bool media);
    void delSession(long handle, long sessionHandle);
    int getSessionID(long handle, long sessionHandle, unsigned& id);
    int getNextCSeq(long handle, unsigned& cseq);
    Poco::AutoPtr<CycleBufferClient> getCycleBufferClient(long handle, long sessionHandle);
    // A waiter that stops waiting for the reply to its request says so, so
    // that the reply is dropped instead of kept for nobody.
    int cancelRequest(long handle, unsigned cseq);

    // ---- messages ----
    int sendMessage(long handle, long sessionHandle, const TQPMessage& msg);
    int recvMessage(long handle, long sessionHandle, TQPMessageType type, TQPMessage& msg);
    int recvMessage(long handle, long sessionHandle, TQPMessageType type, unsigned cseq, TQPMessage& msg);
    int recvMessage(long handle, long sessionHandle, std::vector<TQPMessage>& msgs);
    int getPostMessage(long handle, std::vector<TQPMessage>& msgs);
    int postMessage(long handle, const TQPMessage& msg);
    int postMessage(std::vector<long> handles, const TQPMessage& msg);
    int postMessage(const TQPNetworkUnitType& unit, const std::vector<TQPMessage>& msgs);

    // ---- heartbeat settings ----
    void setHeartbeatReqInterval(unsigned interval);
    void setHeartbeatTimeout(unsigned timeout);
    void setCheckHeartbeatInterval(unsigned interval);

protected:
    TQPNetworkUnitType localUnitType() const;
    // Deletes the connection of a slot and frees the slot; under the table lock.
    void removeConnection(int slot);

    std::string m_localUID;
    Poco::Mutex m_tableLock;
    ITQPConnectionEventListener* m_listener = nullptr;
    TQPConnection* m_connections[CONNECTION_SLOTS] = {};
    unsigned m_heartbeatReqInterval = 20;
    unsigned m_heartbeatTimeout = 120;
    unsigned m_checkHeartbeatInterval = 2;
    unsigned m_lastHeartbeatCheck = 0;
    CycleBufferServer* m_cycleBufferServer = nullptr;
};
