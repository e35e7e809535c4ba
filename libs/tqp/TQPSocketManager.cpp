#include "TQPSocketManager.h"

#include "OvaroMutex.h"
#include "System.h"
#include "TQPLogMacros.h"
#include "TQPSocket.h"
#include "RingBuffer.h"
#include "TQPConnection.h"
#include "TQPMessage.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <exception>
#include <vector>

std::atomic<unsigned> TQPSocketManager::m_nUvCbCheckTime{0};
std::atomic<int> TQPSocketManager::m_objCreateSocketHandleCounter{0};
std::atomic<int> TQPSocketManager::m_objDestorySocketHandleCounter{0};
std::atomic<int> TQPSocketManager::m_objSendSocketHandleCounter{0};

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

template <typename F>
void guarded(const char* where, F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        TQP_ERROR(logger(), "%s exception: %s", std::string(where), std::string(e.what()));
    } catch (...) {
        TQP_ERROR(logger(), "%s unknown exception", std::string(where));
    }
}

} // namespace

TQPSocketManager& TQPSocketManager::getInstace()
{
    // Never destroyed: the loop thread runs until the process ends.
    static TQPSocketManager* instance = new TQPSocketManager();
    return *instance;
}

TQPSocketManager::TQPSocketManager()
{
    init();
}

void TQPSocketManager::init()
{
    uv_loop_init(&m_loop);
    uv_async_init(&m_loop, &m_wakeup, &TQPSocketManager::onWakeup);
    m_wakeup.data = this;
    m_createPool.clear();
    m_destroyPool.clear();
    m_sendPool.clear();
    m_nUvCbCheckTime.store(0);
}

TQPSocketManager::~TQPSocketManager()
{
    {
        OvaroMutex lock(m_createLock, 210);
        for (auto* signal : m_createPool) {
            delete signal;
            --m_objCreateSocketHandleCounter;
        }
        m_createPool.clear();
    }
    {
        OvaroMutex lock(m_destroyLock, 210);
        for (auto* signal : m_destroyPool) {
            delete signal;
            --m_objDestorySocketHandleCounter;
        }
        m_destroyPool.clear();
    }
    {
        OvaroMutex lock(m_sendLock, 210);
        for (auto* signal : m_sendPool) {
            delete signal;
            --m_objSendSocketHandleCounter;
        }
        m_sendPool.clear();
    }
}

bool TQPSocketManager::isLoopThread() const
{
    return m_loopThreadId.load() == std::this_thread::get_id();
}

// ---------------------------------------------------------------- start, stop

int TQPSocketManager::startSocketManager(TQPSocketEventCallback callback)
{
    m_callback.store(callback);
    bool expected = false;
    if (m_started.compare_exchange_strong(expected, true)) {
        Poco::Logger::get("TQP");  // exists before the exit hook, so it is destroyed after it
        std::atexit(&TQPSocketManager::quitLoopAtExit);
        m_thread = std::thread([this] { run(); });
        m_thread.detach();
    } else {
        // The loop thread lives for the process; a start after a stop only
        // has to bring the state timer (and with it the loop's sign of life)
        // back.
        auto* signal = new TQPLoopSignal;
        signal->kind = TQPLoopSignal::Start;
        postSignal(signal);
    }
    return 0;
}

int TQPSocketManager::stopSocketManager()
{
    // Stopping touches the timer and the loop, so it is the loop's job.
    auto* signal = new TQPLoopSignal;
    signal->kind = TQPLoopSignal::Stop;
    postSignal(signal);
    return 0;
}

void TQPSocketManager::startStateTimer()
{
    if (!m_timerInitialised) {
        uv_timer_init(&m_loop, &m_stateTimer);
        m_stateTimer.data = this;
        m_timerInitialised = true;
    }
    uv_timer_start(&m_stateTimer, &TQPSocketManager::onStateTimer, 0, 5000);
}

void TQPSocketManager::run()
{
    System::setCurThreadName("TQPSocketManager");
    m_loopThreadId.store(std::this_thread::get_id());
    startStateTimer();
    int failures = 0;
    while (!m_quit.load()) {
        try {
            uv_run(&m_loop, UV_RUN_DEFAULT);
        } catch (...) {
            // Every callback catches its own exceptions; this is the last
            // line, and the loop itself is kept: it is the only one.
            ++failures;
            TQP_ERROR(logger(), "TQPSocketManager::run uv_run exception for %?d times", failures);
        }
    }
    m_loopEnded.store(true);
}

void TQPSocketManager::quitLoopAtExit()
{
    TQPSocketManager& manager = getInstace();
    auto* signal = new TQPLoopSignal;
    signal->kind = TQPLoopSignal::Quit;
    manager.postSignal(signal);
    for (int i = 0; i < 200 && !manager.m_loopEnded.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// ---------------------------------------------------------------- signals

TQPLoopSignal* TQPSocketManager::takeSignal(Poco::Mutex& lock, std::list<TQPLoopSignal*>& pool,
                                            TQPLoopSignal::Kind kind, std::atomic<int>& counter)
{
    OvaroMutex guard(lock, 210);
    if (!pool.empty()) {
        TQPLoopSignal* signal = pool.front();
        pool.pop_front();
        signal->socket = nullptr;
        return signal;
    }
    ++counter;
    auto* signal = new TQPLoopSignal;
    signal->kind = kind;
    return signal;
}

void TQPSocketManager::giveSignal(Poco::Mutex& lock, std::list<TQPLoopSignal*>& pool, TQPLoopSignal* signal)
{
    if (!signal)
        return;
    signal->socket = nullptr;
    OvaroMutex guard(lock, 210);
    pool.push_back(signal);
}

TQPLoopSignal* TQPSocketManager::getCreateSocketHandle()
{
    return takeSignal(m_createLock, m_createPool, TQPLoopSignal::Create, m_objCreateSocketHandleCounter);
}

TQPLoopSignal* TQPSocketManager::getDestorySocketHandle()
{
    return takeSignal(m_destroyLock, m_destroyPool, TQPLoopSignal::Destroy, m_objDestorySocketHandleCounter);
}

TQPLoopSignal* TQPSocketManager::getSendSocketHandle()
{
    return takeSignal(m_sendLock, m_sendPool, TQPLoopSignal::Send, m_objSendSocketHandleCounter);
}

void TQPSocketManager::addCreateSocketHandle(TQPLoopSignal* signal)
{
    giveSignal(m_createLock, m_createPool, signal);
}

void TQPSocketManager::addDestorySocketHandle(TQPLoopSignal* signal)
{
    giveSignal(m_destroyLock, m_destroyPool, signal);
}

void TQPSocketManager::addSendSocketHandle(TQPLoopSignal* signal)
{
    giveSignal(m_sendLock, m_sendPool, signal);
}

TQPLoopSignal* TQPSocketManager::initCreateSocketHandle()
{
    ++m_objCreateSocketHandleCounter;
    auto* signal = new TQPLoopSignal;
    signal->kind = TQPLoopSignal::Create;
    return signal;
}

TQPLoopSignal* TQPSocketManager::initDestorySocketHandle()
{
    ++m_objDestorySocketHandleCounter;
    auto* signal = new TQPLoopSignal;
    signal->kind = TQPLoopSignal::Destroy;
    return signal;
}

TQPLoopSignal* TQPSocketManager::initSendSocketHandle()
{
    ++m_objSendSocketHandleCounter;
    auto* signal = new TQPLoopSignal;
    signal->kind = TQPLoopSignal::Send;
    return signal;
}

void TQPSocketManager::postSignal(TQPLoopSignal* signal)
{
    {
        std::lock_guard<std::mutex> lock(m_postedLock);
        m_posted.push_back(signal);
    }
    // The one libuv call that is safe from any thread.
    uv_async_send(&m_wakeup);
}

void TQPSocketManager::onWakeup(uv_async_t* handle)
{
    guarded("TQPSocketManager::onWakeup", [&] { static_cast<TQPSocketManager*>(handle->data)->drainSignals(); });
}

void TQPSocketManager::drainSignals()
{
    for (;;) {
        std::deque<TQPLoopSignal*> batch;
        {
            std::lock_guard<std::mutex> lock(m_postedLock);
            batch.swap(m_posted);
        }
        if (batch.empty())
            return;
        for (TQPLoopSignal* signal : batch) {
            guarded("TQPSocketManager::drainSignals", [&] {
                switch (signal->kind) {
                case TQPLoopSignal::Create:
                    asyncCreateSocket(signal);
                    break;
                case TQPLoopSignal::Destroy:
                    asyncDestorySocket(signal);
                    break;
                case TQPLoopSignal::Send:
                    if (!signal->socket) {
                        logger().error("onWrite failed! handle or handle->data is null!");
                        addSendSocketHandle(signal);
                    } else {
                        signal->socket->onWrite(signal);
                    }
                    break;
                case TQPLoopSignal::Start:
                    startStateTimer();
                    delete signal;
                    break;
                case TQPLoopSignal::Stop:
                case TQPLoopSignal::Quit:
                    if (m_timerInitialised)
                        uv_timer_stop(&m_stateTimer);
                    // No sign of life is due while stopped.
                    m_nUvCbCheckTime.store(0);
                    if (signal->kind == TQPLoopSignal::Quit)
                        m_quit.store(true);
                    uv_stop(&m_loop);
                    delete signal;
                    break;
                }
            });
        }
    }
}

// ---------------------------------------------------------------- sockets

TQPSocketInterface* TQPSocketManager::createSocket(TQPSocketInterface::TQPSocketWorkMode mode,
                                                   const std::string& localIP, int localPort,
                                                   const std::string& remoteIP, int remotePort,
                                                   const std::string& name, bool usingSSL, int sendBufferSize,
                                                   int receiveBufferSize, const char* failureText)
{
    TQPLoopSignal* signal = getCreateSocketHandle();
    if (!signal) {
        logger().error(failureText);
        return nullptr;
    }
    auto* socket = new TQPSocket(this, mode, localIP, localPort, remoteIP, remotePort, &m_loop, name, usingSSL,
                                 sendBufferSize, receiveBufferSize, TQPSocket::MANAGED_WRITE_SLOTS);
    signal->socket = socket;
    addToCache(socket);
    postSignal(signal);
    return socket;
}

TQPSocketInterface* TQPSocketManager::createTcpServerSocket(const std::string& localIP, const int& port,
                                                            const std::string& name, bool usingSSL,
                                                            int sendBufferSize, int receiveBufferSize)
{
    return createSocket(TQPSocketInterface::TQPSocketWorkMode_Server, localIP, port, "", 0, name, usingSSL,
                        sendBufferSize, receiveBufferSize,
                        " TQPSocketManager::createTcpServerSocket failed getAsyncHandle error");
}

TQPSocketInterface* TQPSocketManager::createTcpClientSocket(const std::string& remoteIP, const int& port,
                                                            const std::string& name, bool usingSSL,
                                                            int sendBufferSize, int receiveBufferSize)
{
    return createSocket(TQPSocketInterface::TQPSocketWorkMode_Client, "", 0, remoteIP, port, name, usingSSL,
                        sendBufferSize, receiveBufferSize,
                        " TQPSocketManager::createTcpClientSocket failed! getAsyncHandle error!");
}

void TQPSocketManager::asyncCreateSocket(TQPLoopSignal* signal)
{
    auto* socket = signal->socket;
    if (!socket) {
        logger().error(" TQPSocketManager::asyncCreateSocket asyncCreateSocket failed!!");
    } else if (socket->isClosing()) {
        // Destroyed before the loop got to start it; its destroy signal follows.
    } else if (socket->getSocketWorkMode() == TQPSocketInterface::TQPSocketWorkMode_Server) {
        socket->bindAndListen();
    } else if (socket->getSocketWorkMode() == TQPSocketInterface::TQPSocketWorkMode_Client) {
        socket->connect();
    } else {
        logger().error("TQPSocketManager::asyncCreateSocket failed! unknow socket type!");
    }
    addCreateSocketHandle(signal);
}

int TQPSocketManager::destorySocket(TQPSocketInterface* socket)
{
    if (!socket)
        return -1;
    if (!removeFromCache(socket)) {
        logger().error("TQPSocketManager::destorySocket failed! destorySocket failed! p_objSocket not found!!");
        return -1;
    }
    size_t remaining;
    {
        OvaroMutex lock(m_cacheLock, 210);
        remaining = m_socketCache.size();
    }
    TQP_DEBUG(logger(), "TQPSocketManager::removeFromCache count[%?d]", remaining);
    return notifyDestorySocket(socket);
}

int TQPSocketManager::notifyDestorySocket(TQPSocketInterface* socket)
{
    if (!socket)
        return -1;
    TQPLoopSignal* signal = getDestorySocketHandle();
    if (!signal) {
        logger().error("TQPSocketManager::destorySocket failed! destorySocket failed! getAsyncHandle error!!");
        return -1;
    }
    auto* tqpSocket = static_cast<TQPSocket*>(socket);
    tqpSocket->markClosing();
    signal->socket = tqpSocket;
    postSignal(signal);
    return 0;
}

void TQPSocketManager::asyncDestorySocket(TQPLoopSignal* signal)
{
    if (!signal->socket)
        logger().error("TQPSocketManager::asyncDestorySocket failed");
    else
        signal->socket->close();
    addDestorySocketHandle(signal);
}

bool TQPSocketManager::FindSocket(TQPSocketInterface* socket)
{
    OvaroMutex lock(m_cacheLock, 210);
    return m_socketCache.count(socket) != 0;
}

void TQPSocketManager::addToCache(TQPSocketInterface* socket)
{
    size_t count;
    {
        OvaroMutex lock(m_cacheLock, 210);
        m_socketCache.insert(socket);
        count = m_socketCache.size();
    }
    TQP_DEBUG(logger(), "TQPSocketManager::addToCache cache count[%?d]", count);
}

bool TQPSocketManager::removeFromCache(TQPSocketInterface* socket)
{
    OvaroMutex lock(m_cacheLock, 210);
    return m_socketCache.erase(socket) != 0;
}

int TQPSocketManager::changeSocketState(TQPSocketEventType type, TQPSocketData* data)
{
    if (!data || !data->socket) {
        logger().error("TQPSocketManager::changeSocketState failed! eventSource is null!");
        return -1;
    }
    TQPSocketEventCallback callback = m_callback.load();
    if (!callback)
        return 0;
    return callback(type, data);
}

// ---------------------------------------------------------------- state check

void TQPSocketManager::delayDestorySocket(TQPSocketInterface* socket)
{
    if (!socket)
        return;
    std::lock_guard<std::mutex> lock(m_delayLock);
    m_delayQueue.push_back({static_cast<int64_t>(std::time(nullptr)), socket});
}

size_t TQPSocketManager::delayQueueSize()
{
    std::lock_guard<std::mutex> lock(m_delayLock);
    return m_delayQueue.size();
}

void TQPSocketManager::onStateTimer(uv_timer_t* timer)
{
    guarded("TQPSocketManager::checkSocketManagerState",
            [&] { static_cast<TQPSocketManager*>(timer->data)->checkSocketManagerState(); });
}

void TQPSocketManager::checkSocketManagerState()
{
    m_nUvCbCheckTime.store(static_cast<unsigned>(System::getSecondCount()));
    size_t size = delayQueueSize();
    if (size > 0) {
        TQP_FATAL(logger(), "[%s %d] TQPSocketManager delay socket  start , QueueSize = %?d",
                  std::string("checkSocketManagerState"), __LINE__, size);
        for (size_t i = 0; i < size; ++i) {
            stuBaseDelayDelSocket entry;
            {
                std::lock_guard<std::mutex> lock(m_delayLock);
                if (m_delayQueue.empty())
                    break;
                entry = m_delayQueue.front();
                m_delayQueue.pop_front();
            }
            int64_t age = static_cast<int64_t>(std::time(nullptr)) - entry.queuedTime;
            if (age < 31) {
                std::lock_guard<std::mutex> lock(m_delayLock);
                m_delayQueue.push_back(entry);
            } else {
                notifyDestorySocket(entry.socket);
            }
        }
        TQP_FATAL(logger(), "[%s %d] TQPSocketManager delay socket  end , QueueSize = %?d",
                  std::string("checkSocketManagerState"), __LINE__, delayQueueSize());
    }
    if (++m_stateCheckCount >= 12) {
        m_stateCheckCount = 0;
        checkState();
    }
}

unsigned TQPSocketManager::getUvCbCheckTime()
{
    return m_nUvCbCheckTime.load();
}

void TQPSocketManager::printCounter()
{
    TQP_DEBUG(logger(), "TQPSocketManager createSocketHandle Counter: %d", m_objCreateSocketHandleCounter.load());
    TQP_DEBUG(logger(), "TQPSocketManager destorySocketHandle Counter: %d", m_objDestorySocketHandleCounter.load());
    TQP_DEBUG(logger(), "TQPSocketManager SendSocketHandle Counter: %d", m_objSendSocketHandleCounter.load());
}

void TQPSocketManager::checkState()
{
    auto start = std::chrono::steady_clock::now();
    TQPSocket::printCounter();
    printCounter();
    RingBuffer::printCounter();
    TQPMessage::printCounter();
    TQPConnection::printCounter();
    auto used = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    TQP_DEBUG(logger(), "TQPSocketManager::checkState() Time use:%?d", static_cast<long long>(used.count()));
}

// ---------------------------------------------------------------- helper

int TQPSocketManageHelper::startTQPSocketManage(TQPSocketEventCallback callback)
{
    return TQPSocketManager::getInstace().startSocketManager(callback);
}

int TQPSocketManageHelper::stopTQPSocketManage()
{
    return TQPSocketManager::getInstace().stopSocketManager();
}

TQPSocketInterface* TQPSocketManageHelper::createTcpServerSocket(const std::string& localIP, const int& port,
                                                                 const std::string& name, bool usingSSL,
                                                                 int sendBufferSize, int receiveBufferSize)
{
    return TQPSocketManager::getInstace().createTcpServerSocket(localIP, port, name, usingSSL, sendBufferSize,
                                                               receiveBufferSize);
}

TQPSocketInterface* TQPSocketManageHelper::createTcpClientSocket(const std::string& remoteIP, const int& port,
                                                                 const std::string& name, bool usingSSL,
                                                                 int sendBufferSize, int receiveBufferSize)
{
    return TQPSocketManager::getInstace().createTcpClientSocket(remoteIP, port, name, usingSSL, sendBufferSize,
                                                               receiveBufferSize);
}

int TQPSocketManageHelper::destorySocket(TQPSocketInterface* socket)
{
    return TQPSocketManager::getInstace().destorySocket(socket);
}
