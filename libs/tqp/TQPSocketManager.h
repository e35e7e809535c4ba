#pragma once
#include "TQPSocketInterface.h"

#include <Poco/Mutex.h>
#include <Poco/Runnable.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <deque>
#include <list>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <uv.h>

class TQPSocket;

// A unit of work handed to the loop thread. Any thread fills one and posts
// it; the loop runs it once and gives it back to its pool. One libuv async
// handle wakes the loop for all of them, so no thread but the loop ever
// initialises or closes a libuv handle.
struct TQPLoopSignal
{
    enum Kind { Create = 0, Destroy = 1, Send = 2, Stop = 3, Quit = 4, Start = 5 };
    Kind kind = Create;
    TQPSocket* socket = nullptr;
};

class TQPSocketEventParam
{
public:
    TQPSocketEventParam() = default;
    virtual ~TQPSocketEventParam() = default;
    void setConnnetHandle(long handle) { m_connectHandle = handle; }
    long getConnnetHandle() const { return m_connectHandle; }
    void setSessionID(unsigned id) { m_sessionID = id; }
    unsigned getSessionID() const { return m_sessionID; }
    void setSocketEventType(TQPSocketEventType type) { m_eventType = type; }
    TQPSocketEventType getSocketEventType() const { return m_eventType; }

private:
    long m_connectHandle = 0;
    unsigned m_sessionID = 0;
    TQPSocketEventType m_eventType = TQPSocketEvent_Connected;
};

typedef int (*TQPSocketEventCallback)(TQPSocketEventType, TQPSocketData*);

// Owns the process's one libuv loop and every protocol socket on it. The
// loop is created once and runs on a thread of its own for the life of the
// process.
class TQPSocketManager : public Poco::Runnable
{
public:
    struct stuBaseDelayDelSocket {
        int64_t queuedTime = 0;  // seconds since 1970
        TQPSocketInterface* socket = nullptr;
    };

    static TQPSocketManager& getInstace();
    ~TQPSocketManager() override;

    void run() override;

    int startSocketManager(TQPSocketEventCallback callback);
    int stopSocketManager();

    TQPSocketInterface* createTcpServerSocket(const std::string& localIP, const int& port, const std::string& name,
                                              bool usingSSL, int sendBufferSize, int receiveBufferSize);
    TQPSocketInterface* createTcpClientSocket(const std::string& remoteIP, const int& port, const std::string& name,
                                              bool usingSSL, int sendBufferSize, int receiveBufferSize);
    int destorySocket(TQPSocketInterface* socket);
    int notifyDestorySocket(TQPSocketInterface* socket);

    bool FindSocket(TQPSocketInterface* socket);
    void addToCache(TQPSocketInterface* socket);
    bool removeFromCache(TQPSocketInterface* socket);

    // Loop thread: hands the event to the registered callback.
    int changeSocketState(TQPSocketEventType type, TQPSocketData* data);

    static unsigned getUvCbCheckTime();
    static void checkState();
    static void printCounter();

    TQPLoopSignal* getCreateSocketHandle();
    TQPLoopSignal* getDestorySocketHandle();
    TQPLoopSignal* getSendSocketHandle();
    void addCreateSocketHandle(TQPLoopSignal* signal);
    void addDestorySocketHandle(TQPLoopSignal* signal);
    void addSendSocketHandle(TQPLoopSignal* signal);
    TQPLoopSignal* initCreateSocketHandle();
    TQPLoopSignal* initDestorySocketHandle();
    TQPLoopSignal* initSendSocketHandle();

    // Queues a filled signal for the loop and wakes it.
    void postSignal(TQPLoopSignal* signal);

    // Delayed destruction: a socket handed over here is destroyed by the
    // state check once it has waited 31 seconds.
    void delayDestorySocket(TQPSocketInterface* socket);
    size_t delayQueueSize();

    // Whether the calling thread is the loop thread.
    bool isLoopThread() const;

    static std::atomic<unsigned> m_nUvCbCheckTime;
    static std::atomic<int> m_objCreateSocketHandleCounter;
    static std::atomic<int> m_objDestorySocketHandleCounter;
    static std::atomic<int> m_objSendSocketHandleCounter;

    TQPSocketManager(const TQPSocketManager&) = delete;
    TQPSocketManager& operator=(const TQPSocketManager&) = delete;

private:
    TQPSocketManager();
    void init();
    TQPLoopSignal* takeSignal(Poco::Mutex& lock, std::list<TQPLoopSignal*>& pool, TQPLoopSignal::Kind kind,
                              std::atomic<int>& counter);
    void giveSignal(Poco::Mutex& lock, std::list<TQPLoopSignal*>& pool, TQPLoopSignal* signal);
    TQPSocketInterface* createSocket(TQPSocketInterface::TQPSocketWorkMode mode, const std::string& localIP,
                                     int localPort, const std::string& remoteIP, int remotePort,
                                     const std::string& name, bool usingSSL, int sendBufferSize,
                                     int receiveBufferSize, const char* failureText);
    void startStateTimer();
    void drainSignals();
    void asyncCreateSocket(TQPLoopSignal* signal);
    void asyncDestorySocket(TQPLoopSignal* signal);
    void checkSocketManagerState();

    // At process exit the loop thread is let go before the statics it uses
    // (loggers above all) are destroyed.
    static void quitLoopAtExit();

    static void onWakeup(uv_async_t* handle);
    static void onStateTimer(uv_timer_t* timer);

    Poco::Mutex m_loopLock;
    Poco::Mutex m_cacheLock;
    std::set<TQPSocketInterface*> m_socketCache;
    Poco::Mutex m_createLock;
    std::list<TQPLoopSignal*> m_createPool;
    Poco::Mutex m_destroyLock;
    std::list<TQPLoopSignal*> m_destroyPool;
    Poco::Mutex m_sendLock;
    std::list<TQPLoopSignal*> m_sendPool;

    std::mutex m_postedLock;
    std::deque<TQPLoopSignal*> m_posted;

    std::atomic<TQPSocketEventCallback> m_callback{nullptr};
    uv_loop_t m_loop{};
    uv_async_t m_wakeup{};
    uv_timer_t m_stateTimer{};
    bool m_timerInitialised = false;
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_loopEnded{false};
    std::thread m_thread;
    std::atomic<std::thread::id> m_loopThreadId{};

    std::mutex m_delayLock;
    std::deque<stuBaseDelayDelSocket> m_delayQueue;
    int m_stateCheckCount = 0;
};

// The static facade through which the rest of the system reaches the
// socket manager.
class TQPSocketManageHelper
{
public:
    static int startTQPSocketManage(TQPSocketEventCallback callback);
    static int stopTQPSocketManage();
    static TQPSocketInterface* createTcpServerSocket(const std::string& localIP, const int& port,
                                                     const std::string& name, bool usingSSL, int sendBufferSize,
                                                     int receiveBufferSize);
    static TQPSocketInterface* createTcpClientSocket(const std::string& remoteIP, const int& port,
                                                     const std::string& name, bool usingSSL, int sendBufferSize,
                                                     int receiveBufferSize);
    static int destorySocket(TQPSocketInterface* socket);
};
