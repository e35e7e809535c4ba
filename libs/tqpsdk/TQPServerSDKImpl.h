#pragma once
#include "ITQPConnectionEventListener.h"
#include "ST_SDKAVFrameInfo.h"
#include "TQPBaseWorker.h"
#include "TQPServerSessionInfo.h"
#include "TQPUIDHelper.h"

#include <Poco/NotificationQueue.h>

#include <atomic>
#include <list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class ITQPConnectionManager;
class OvaroMessage;
class TQPMediaHead;
class TQPServerHandleWorker;
class TQPServerSDK;
class TQPSocketInterface;
namespace Poco {
class ThreadPool;
}

// The engine behind TQPServerSDK: configuration, the listening sockets, the
// pool of handle workers and their two queues (requests and unordered posts;
// posts that must stay in order), the turning of transport events into work
// and callbacks, and the building of every reply, post and media frame.
class TQPServerSDKImpl : public TQPBaseWorker, public ITQPConnectionEventListener
{
public:
    TQPServerSDKImpl();
    ~TQPServerSDKImpl() override;
    TQPServerSDKImpl(const TQPServerSDKImpl&) = delete;
    TQPServerSDKImpl& operator=(const TQPServerSDKImpl&) = delete;

    int work() override { return 0; }
    int hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                    TQPConnectionEventType eventType, unsigned long socket) override;
    int handleMedia(long connectionHandle, long sessionHandle, const TQPMessage& message, int index) override;
    int handlePost(long connectionHandle, long sessionHandle, const TQPMessage& message) override;

    void setTQPServerInterface(TQPServerSDK* server) { m_server = server; }
    void setLocalUID(const std::string& uid) { m_localUID = uid; }
    void setMaxHandleThreadNum(unsigned n) { m_maxHandleThreads = static_cast<int>(n); }
    void setMaxAccessNum(unsigned n) { m_maxAccess = static_cast<int>(n); }
    void setListenPort(int port) { m_listenPort = port; }
    void setListenIP(const std::string& ip) { m_listenIP = ip; }
    void setConnectionSendBufSize(unsigned size);
    void setConnectionRecvBufSize(unsigned size);
    int setFileTransPath(std::string path);
    int setFileSnapPath(std::string path);
    void setSSLListenPort(int port) { m_sslListenPort = port; }
    int getSSLListenPort() const { return m_sslListenPort; }
    bool getSSLEnableFlag() const { return m_sslEnabled; }
    void setSSLEnableFlag(bool enable);

    int init();
    void unInit();
    int start();
    int stop();

    int sendJSonRespMessage(const TQPServerSessionInfo& info, OvaroMessage* reply);
    int sendMediaData(const TQPServerSessionInfo& info, const ST_SDKAVFrameInfo& frame);
    int postMessage(long connectionHandle, OvaroMessage* msg, bool sequence);
    int postMessage(std::vector<long> connectionHandles, OvaroMessage* msg, bool sequence);
    int postMessage(const TQPNetworkUnitType& unit, const std::vector<OvaroMessage*>& msgs, bool sequence);
    int createPostMessage(OvaroMessage* msg, TQPMessage& out, bool sequence, long connectionHandle);

    void stopFileTrans(long fileTransHandle);
    int getConnectionNetInfo(long connectionHandle, std::string& remoteIP, int& remotePort, std::string& localIP,
                             int& localPort);
    bool isConnectionLoggedIn(long connectionHandle);

    int handleMessageRecv(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                          TQPConnectionEventType eventType);
    static ST_SDKAVFrameInfo getServerMediaInfo(const TQPMediaHead& head);
    void logSize(long connectionHandle, long sessionHandle);

    // Queue lengths, for the tests of the queueing.
    int requestQueueSize() const { return m_requestQueue.size(); }
    int postQueueSize() const { return m_postQueue.size(); }
    size_t requestWorkerCount() const { return m_requestWorkers.size(); }
    bool hasPostWorker() const { return m_postWorker != nullptr; }

private:
    int initSSLServerSocket();
    void unInitSSLServerSocket();
    ITQPConnectionManager* commandManager() const;
    void enqueue(Poco::NotificationQueue& queue, long connectionHandle, long sessionHandle, const TQPMessage& msg);
    void setLoggedIn(long connectionHandle, bool loggedIn);

    TQPServerSDK* m_server = nullptr;
    TQPSocketInterface* m_listenSocket = nullptr;
    TQPSocketInterface* m_sslListenSocket = nullptr;
    std::string m_localUID;
    std::string m_listenIP = "0.0.0.0";
    int m_listenPort = 0;
    int m_maxHandleThreads = 50;
    int m_maxAccess = 0;
    Poco::ThreadPool* m_pool = nullptr;
    Poco::NotificationQueue m_requestQueue;
    std::list<TQPServerHandleWorker*> m_requestWorkers;
    Poco::NotificationQueue m_postQueue;
    TQPServerHandleWorker* m_postWorker = nullptr;
    long m_listenerHandle = 0;
    bool m_interfaceHeld = false;
    std::atomic<unsigned> m_lastQueueWarning{0};
    bool m_sslEnabled = false;
    int m_sslListenPort = 0;
    std::mutex m_loggedInLock;
    std::set<long> m_loggedIn;
};
