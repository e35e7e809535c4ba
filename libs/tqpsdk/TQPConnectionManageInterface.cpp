#include "TQPConnectionManageInterface.h"

#include "CycleBufferServer.h"
#include "OvaroMutex.h"
#include "System.h"
#include "TQPCommandManager.h"
#include "TQPSDKLog.h"
#include "TQPSocketManager.h"

#include <Poco/ThreadPool.h>

#include <cstdlib>
#include <ctime>
#include <mutex>

using tqpsdk::LOCK_SECONDS;
using tqpsdk::log;

namespace {

std::mutex& singletonLock()
{
    static std::mutex lock;
    return lock;
}
TQPConnectionManageInterface*& singleton()
{
    static TQPConnectionManageInterface* instance = nullptr;
    return instance;
}

// Socket events run on the loop thread and use this object and its command
// manager; whatever takes either away holds this lock for writing, so that
// no event is half-way through them.
Poco::RWLock& eventLock()
{
    static Poco::RWLock lock;
    return lock;
}

long socketNumber(TQPSocketInterface* socket) { return static_cast<long>(reinterpret_cast<intptr_t>(socket)); }

} // namespace

TQPConnectionManageInterface* TQPConnectionManageInterface::getInterface()
{
    std::lock_guard<std::mutex> guard(singletonLock());
    if (!singleton())
        singleton() = new TQPConnectionManageInterface;
    return singleton();
}

TQPConnectionManageInterface::TQPConnectionManageInterface()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

TQPConnectionManageInterface::~TQPConnectionManageInterface() = default;

std::string TQPConnectionManageInterface::getLocalUID()
{
    OvaroMutex guard(m_initLock, LOCK_SECONDS);
    return m_localUID;
}

int TQPConnectionManageInterface::initCount()
{
    OvaroMutex guard(m_initLock, LOCK_SECONDS);
    return m_initCount;
}

void TQPConnectionManageInterface::stopConsumers()
{
    if (m_consumers) {
        // Every consumer is told first, so that they wind down together.
        for (int i = 0; i < CONSUMERS; ++i)
            if (m_consumers[i])
                m_consumers[i]->stop(true, 0);
        for (int i = 0; i < CONSUMERS; ++i)
            if (m_consumers[i])
                m_consumers[i]->stop(false, 10000);
    }
    if (m_pool) {
        m_pool->joinAll();
        delete m_pool;
        m_pool = nullptr;
    }
    Poco::ScopedWriteRWLock guard(m_consumersLock);
    if (m_consumers) {
        for (int i = 0; i < CONSUMERS; ++i)
            delete m_consumers[i];
        delete[] m_consumers;
        m_consumers = nullptr;
    }
}

int TQPConnectionManageInterface::init(const std::string& localUID, int (*blockEvent)(void*), void* userData)
{
    if (localUID.empty())
        return -1;
    OvaroMutex guard(m_initLock, LOCK_SECONDS);
    if (m_initCount >= 1) {
        ++m_initCount;
        return 0;
    }
    if (!m_localUID.empty() && m_localUID != localUID) {
        log().error("TQPConnectionManageInterface::init failed, bad parameter");
        return -1;
    }
    m_localUID = localUID;

    if (!m_cycleBufferServer) {
        m_cycleBufferServer = new CycleBufferServer;
        m_cycleBufferServer->setBaseBlockSize(25165824);
        m_cycleBufferServer->setBufferBlockSize(0x400000);
        m_cycleBufferServer->setFrameListLength(0x4000);
        m_cycleBufferServer->setStreamListLength(512);
        m_cycleBufferServer->init();
    }

    stopConsumers();
    m_pool = new Poco::ThreadPool(1, CONSUMERS, 60);
    {
        Poco::ScopedWriteRWLock consumersGuard(m_consumersLock);
        m_consumers = new TQPCallbackConsumeWorker*[CONSUMERS];
        for (int i = 0; i < CONSUMERS; ++i) {
            m_consumers[i] = new TQPCallbackConsumeWorker;
            m_consumers[i]->setCycleBufferServer(m_cycleBufferServer);
            m_consumers[i]->setListenerMap(&m_listeners);
            m_pool->start(*m_consumers[i], "TQPCallbackConsumeWorker");
        }
    }
    {
        OvaroMutex cacheGuard(m_mediaCacheLock, LOCK_SECONDS);
        for (auto*& entry : m_mediaCache)
            entry = nullptr;
    }

    if (ITQPConnectionManager* old = detachCommandManager()) {
        old->unInit();
        delete old;
    }
    auto* manager = new TQPCommandManager;
    manager->setEventListener(this);
    manager->setLocalUID(m_localUID);
    manager->setCycleBufferServer(m_cycleBufferServer);
    {
        Poco::ScopedWriteRWLock events(eventLock());
        m_commandManager.store(manager);
    }
    int ret = manager->init();
    if (ret != 0) {
        TQP_ERROR(log(), "TQPConnectionManageInterface::init failed, nRet = %d", ret);
        return ret;
    }
    ret = TQPSocketManageHelper::startTQPSocketManage(&TQPConnectionManageInterface::socketEventCallBackFun);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPConnectionManageInterface::init startTQPSocketManage failed, nRet = %d", ret);
        return ret;
    }
    System::init();
    ++m_initCount;
    m_blockEvent = blockEvent;
    m_blockEventUserData = userData;
    log().debug("TQPConnectionManageInterface::init success");
    return 0;
}

void TQPConnectionManageInterface::unInit()
{
    {
        OvaroMutex guard(m_initLock, LOCK_SECONDS);
        if (m_initCount == 0)
            return;
        if (--m_initCount > 0)
            return;
        {
            OvaroMutex cacheGuard(m_mediaCacheLock, LOCK_SECONDS);
            for (auto*& entry : m_mediaCache)
                entry = nullptr;
        }
        // The consumers go first: their stream readers point into the frame
        // buffer, and events raised while the connections close find none.
        stopConsumers();
        if (ITQPConnectionManager* manager = detachCommandManager()) {
            manager->unInit();
            delete manager;
        }
        delete m_cycleBufferServer;
        m_cycleBufferServer = nullptr;
        int ret = TQPSocketManageHelper::stopTQPSocketManage();
        if (ret != 0)
            TQP_DEBUG(log(), "TQPSocketManageHelper::stopTQPSocketManage error, nRet = %d", ret);
    }
    Poco::ScopedWriteRWLock events(eventLock());
    std::lock_guard<std::mutex> guard(singletonLock());
    if (singleton() == this) {
        singleton() = nullptr;
        delete this;
    }
}

ITQPConnectionManager* TQPConnectionManageInterface::detachCommandManager()
{
    Poco::ScopedWriteRWLock events(eventLock());
    return m_commandManager.exchange(nullptr);
}

int TQPConnectionManageInterface::addConnectionEventListener(ITQPConnectionEventListener* listener, long& handle)
{
    Poco::ScopedWriteRWLock guard(m_listeners.lock);
    if (m_listeners.listeners.size() >= LISTENER_LIMIT) {
        log().error("TQPConnectionManageInterface::addConnectionEventListener failed, queue max");
        return -6;
    }
    handle = static_cast<long>(reinterpret_cast<intptr_t>(listener));
    m_listeners.listeners[handle] = listener;
    return 0;
}

void TQPConnectionManageInterface::delConnectionEventListener(long& handle)
{
    Poco::ScopedWriteRWLock guard(m_listeners.lock);
    m_listeners.listeners.erase(handle);
}

int TQPConnectionManageInterface::socketEventCallBackFun(TQPSocketEventType event, TQPSocketData* data)
{
    if (!data || !data->socket) {
        log().error("TQPConnectionManageInterface::socketEventCallBackFun failed, bad parameter");
        return -1;
    }
    Poco::ScopedReadRWLock events(eventLock());
    TQPConnectionManageInterface* self = getInterface();
    if (event == TQPSocketEvent_Connected) {
        int ret = self->handleConnect(data);
        if (ret != 0)
            TQP_ERROR(log(), "TQPConnectionManageInterface::socketEventCallBackFun handleConnect failed, nRet = %d, Socket = %?d",
                      ret, socketNumber(data->socket));
        return ret;
    }
    if (event == TQPSocketEvent_Listening || event == TQPSocketEvent_BindOrListenFailed) {
        TQPConnectionEventType connectionEvent =
            event == TQPSocketEvent_Listening ? TQPEventType_Server_Listening : TQPEventType_Server_Failed;
        int ret = self->hanldeEvent(-1, -1, TQPMessageType_None, connectionEvent,
                                    static_cast<unsigned long>(reinterpret_cast<uintptr_t>(data->socket)));
        if (ret != 0)
            TQP_ERROR(log(), "TQPConnectionManageInterface::socketEventCallBackFun handleConnect failed, nRet = %d, Socket = %?d",
                      ret, socketNumber(data->socket));
        return ret;
    }
    ITQPConnectionManager* manager = self->m_commandManager.load();
    if (!manager)
        return 0;
    int ret = manager->handleSocketEvent(event, data);
    if (ret == -3) {
        if ((event == TQPSocketEvent_Closed || event == TQPSocketEvent_Failed) &&
            data->socket->getSocketWorkMode() == TQPSocketInterface::TQPSocketWorkMode_Client)
            TQP_DEBUG(log(), "socketEventCallBackFun Socket close and not managed, Socket = %?d", socketNumber(data->socket));
        else
            TQP_DEBUG(log(), "socketEventCallBackFun Socket Event and not managed, Socket = %?d", socketNumber(data->socket));
        return 0;
    }
    if (ret != 0)
        TQP_ERROR(log(), "TQPConnectionManageInterface::socketEventCallBackFun handleSocketEvent failed, nRet = %d, Socket = %?d",
                  ret, socketNumber(data->socket));
    return ret;
}

int TQPConnectionManageInterface::handleConnect(TQPSocketData* data)
{
    if (!data)
        return -4;
    TQPSocketInterface* socket = data->socket;
    if (!TQPSocketManager::getInstace().FindSocket(socket)) {
        TQP_ERROR(tqpsdk::sdkLog(), "TQPConnectionManageInterface::handleConnect not FindSocket socket=[%?d]",
                  socketNumber(socket));
        return 0;
    }
    ITQPConnectionManager* manager = m_commandManager.load();
    if (!manager)
        return -4;
    long handle = 0;
    if (manager->isConnectionExist(socket, handle)) {
        int ret = manager->updateConnectionNetState(handle, socket, TQPConnection::TQPConnectionNetCtrl_Connected);
        if (ret != 0) {
            TQPSocketManageHelper::destorySocket(socket);
            TQP_ERROR(log(),
                      "TQPConnectionManageInterface::handleConnect updateConnectionNetState error, destorySocket, "
                      "ConnectionHandle = %ld, nRet = %d, Socket = %ld",
                      handle, ret, socketNumber(socket));
            return ret;
        }
        TQP_ERROR(log(),
                  "TQPConnectionManageInterface::handleConnect updateConnectionNetState success, ConnectionHandle = "
                  "%ld, nRet = %d, Socket = %ld",
                  handle, ret, socketNumber(socket));
    } else {
        int ret = manager->addTQPConnection(socket, m_sendBufSize, m_recvBufSize, handle);
        if (ret != 0) {
            if (!(ret == -11 && handle != 0))
                TQPSocketManageHelper::destorySocket(socket);
            TQP_ERROR(log(),
                      "TQPConnectionManageInterface::handleConnect addTQPConnection failed, destorySocket, nRet = %d, "
                      "ConnectionHandle = %ld, Socket = %ld",
                      ret, handle, socketNumber(socket));
            return ret;
        }
        TQP_DEBUG(log(),
                  "TQPConnectionManageInterface::handleConnect addTQPConnection success, nRet = %d, ConnectionHandle = "
                  "%ld, Socket = %ld",
                  ret, handle, socketNumber(socket));
    }
    if (!TQPSocketManager::getInstace().FindSocket(socket)) {
        manager->delTQPConnection(handle);
        TQP_DEBUG(log(), "TQPConnectionManageInterface::handleConnect socket closed meanwhile, ConnectionHandle = %ld, Socket = %ld",
                  handle, socketNumber(socket));
    }
    return 0;
}

TQPCallbackConsumeWorker* TQPConnectionManageInterface::leastLoaded()
{
    TQPCallbackConsumeWorker* best = nullptr;
    int bestLoad = 0;
    for (int i = 0; i < CONSUMERS; ++i) {
        int load = m_consumers[i]->getConnectionNum();
        if (!best || load < bestLoad) {
            best = m_consumers[i];
            bestLoad = load;
        }
    }
    return best;
}

int TQPConnectionManageInterface::hanldeEvent(long connectionHandle, long sessionHandle,
                                              const TQPMessageType& messageType, TQPConnectionEventType eventType,
                                              unsigned long socket)
{
    Poco::ScopedReadRWLock guard(m_consumersLock);
    if (!m_consumers)
        return -4;
    for (int i = 0; i < CONSUMERS; ++i)
        if (m_consumers[i]->isExist(connectionHandle, -1))
            return m_consumers[i]->pushEvent(connectionHandle, sessionHandle, messageType, eventType, socket);
    return leastLoaded()->pushEvent(connectionHandle, sessionHandle, messageType, eventType, socket);
}

int TQPConnectionManageInterface::handleMedia(long connectionHandle, long sessionHandle, const TQPMessage&,
                                              int streamId)
{
    if (connectionHandle <= 0 || sessionHandle < 0 || streamId < 1 || streamId > TQPCallbackConsumeWorker::MEDIA_SLOTS)
        return -1;
    Poco::ScopedReadRWLock consumersGuard(m_consumersLock);
    if (!m_consumers)
        return -4;
    TQPCallbackConsumeWorker* chosen = nullptr;
    {
        OvaroMutex guard(m_mediaCacheLock, LOCK_SECONDS);
        TQPCallbackConsumeWorker* cached = m_mediaCache[streamId - 1];
        if (cached && cached->isExist(connectionHandle, sessionHandle))
            chosen = cached;
        if (!chosen)
            for (int i = CONSUMERS - 1; i >= 0 && !chosen; --i)
                if (m_consumers[i]->isExist(connectionHandle, -1))
                    chosen = m_consumers[i];
        if (!chosen)
            chosen = leastLoaded();
        m_mediaCache[streamId - 1] = chosen;
    }
    return chosen->pushMediaStatus(connectionHandle, sessionHandle, streamId);
}

void TQPConnectionManageInterface::handleBlockEvent()
{
    if (m_blockEvent)
        m_blockEvent(m_blockEventUserData);
}
