#pragma once
#include "ITQPConnectionEventListener.h"
#include "TQPCallbackConsumeWorker.h"
#include "TQPSocketInterface.h"

#include <Poco/Mutex.h>
#include <Poco/RWLock.h>

#include <atomic>

#include <string>

class CycleBufferServer;
class ITQPConnectionManager;
namespace Poco {
class ThreadPool;
}

// The SDK's hook into the transport: adopts connected sockets into the
// connection table, forwards every connection event and media notice to the
// callback consumer that serves the connection, keeps the listener table and
// calls the client's block-event callback while a synchronous wait sleeps.
// Counted initialisation; the last unInit deletes the singleton.
class TQPConnectionManageInterface : public ITQPConnectionEventListener
{
public:
    static constexpr int CONSUMERS = 32;
    static constexpr size_t LISTENER_LIMIT = 500;

    static TQPConnectionManageInterface* getInterface();

    int init(const std::string& localUID, int (*blockEvent)(void*), void* userData);
    void unInit();

    ITQPConnectionManager* getCommandManager() { return m_commandManager.load(); }
    std::string getLocalUID();

    int addConnectionEventListener(ITQPConnectionEventListener* listener, long& handle);
    void delConnectionEventListener(long& handle);

    void setConnectionSendBufSize(unsigned size) { m_sendBufSize = size; }
    void setConnectionRecvBufSize(unsigned size) { m_recvBufSize = size; }
    void setServerMaxAccessNum(int n) { m_serverMaxAccessNum = n; }
    void setServerListenPort(int port) { m_serverListenPort = port; }

    static int socketEventCallBackFun(TQPSocketEventType event, TQPSocketData* data);
    int handleConnect(TQPSocketData* data);

    int hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                    TQPConnectionEventType eventType, unsigned long socket) override;
    int handleMedia(long connectionHandle, long sessionHandle, const TQPMessage& message, int streamId) override;
    int handlePost(long, long, const TQPMessage&) override { return 0; }

    void handleBlockEvent();
    // Takes the command manager out of reach of socket events, waiting for
    // any event still using it; the caller stops and deletes it.
    ITQPConnectionManager* detachCommandManager();
    int initCount();

private:
    TQPConnectionManageInterface();
    ~TQPConnectionManageInterface() override;
    void stopConsumers();
    TQPCallbackConsumeWorker* leastLoaded();

    // Read by the socket loop's events while another thread may replace it;
    // see detachCommandManager.
    std::atomic<ITQPConnectionManager*> m_commandManager{nullptr};
    std::string m_localUID;
    int m_serverMaxAccessNum = 0;
    int m_serverListenPort = 0;
    unsigned m_sendBufSize = 0x40000;
    unsigned m_recvBufSize = 0x40000;
    int m_initCount = 0;
    Poco::Mutex m_initLock;
    TQPListenerTable m_listeners;
    int (*m_blockEvent)(void*) = nullptr;
    void* m_blockEventUserData = nullptr;
    CycleBufferServer* m_cycleBufferServer = nullptr;
    Poco::ThreadPool* m_pool = nullptr;
    TQPCallbackConsumeWorker** m_consumers = nullptr;
    // Read-held while an event is handed to a consumer, write-held while the
    // consumers are deleted: the socket loop may raise events meanwhile.
    Poco::RWLock m_consumersLock;
    TQPCallbackConsumeWorker* m_mediaCache[TQPCallbackConsumeWorker::MEDIA_SLOTS] = {};
    Poco::Mutex m_mediaCacheLock;
};
