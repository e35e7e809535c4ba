#include "TQPClientSDKImpl.h"

#include "ITQPConnectionManager.h"
#include "OvaroMessage.h"
#include "OvaroMessage1.h"
#include "OvaroMutex.h"
#include "System.h"
#include "TQPClientAsyncManger.h"
#include "TQPClientFileTransManager.h"
#include "TQPConnectionManageInterface.h"
#include "TQPSDKLog.h"

#include <Poco/Thread.h>

#include <algorithm>
#include <memory>

using tqpsdk::LOCK_SECONDS;
using tqpsdk::log;

namespace {
ITQPConnectionManager* manager() { return TQPConnectionManageInterface::getInterface()->getCommandManager(); }
unsigned now() { return static_cast<unsigned>(System::getSecondCount()); }

bool connectionAlive(long handle)
{
    ITQPConnectionManager* table = manager();
    TQPConnection::TQPConnectionState state = TQPConnection::TQPConnectionState_Init;
    return table && table->isConnectionExist(handle) && table->getConnectionState(handle, state) == 0 &&
           state != TQPConnection::TQPConnectionState_Closed;
}
} // namespace

TQPClientSDKImpl* TQPClientSDKImpl::getInstance()
{
    static TQPClientSDKImpl* instance = new TQPClientSDKImpl;
    return instance;
}

TQPClientSDKImpl::TQPClientSDKImpl() = default;
TQPClientSDKImpl::~TQPClientSDKImpl() = default;

int TQPClientSDKImpl::init(const std::string& localUID, int (*blockEvent)(void*), void* userData)
{
    OvaroMutex guard(m_initLock, LOCK_SECONDS);
    if (m_initialised.load())
        return 0;
    if (localUID.empty())
        return -1;
    TQPConnectionManageInterface* face = TQPConnectionManageInterface::getInterface();
    int ret = face->init(localUID, blockEvent, userData);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientSDKImpl::TQPConnectionManageInterface init failed, nRet = %d", ret);
        return ret;
    }
    ret = face->addConnectionEventListener(this, m_listenerHandle);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientSDKImpl::init addConnectionEventListener failed, nRet = %d", ret);
        face->unInit();
        return ret;
    }
    if (!m_fileTransManager)
        m_fileTransManager = new TQPClientFileTransManager;
    ret = m_fileTransManager->init(ITQPFileTransManager::DEFAULT_LIMIT);
    if (ret != 0) {
        m_fileTransManager->unInit();
        delete m_fileTransManager;
        m_fileTransManager = nullptr;
        face->delConnectionEventListener(m_listenerHandle);
        face->unInit();
        return ret;
    }
    if (!m_asyncManager)
        m_asyncManager = new TQPClientAsyncManger;
    ret = m_asyncManager->init();
    if (ret != 0) {
        delete m_asyncManager;
        m_asyncManager = nullptr;
        m_fileTransManager->unInit();
        delete m_fileTransManager;
        m_fileTransManager = nullptr;
        face->delConnectionEventListener(m_listenerHandle);
        face->unInit();
        return ret;
    }
    m_localUID = localUID;
    m_reLoginThread.setName("TQPClientReLogin");
    m_reLoginThread.start(*this);
    m_initialised.store(true);
    log().debug("TQPClientSDKImpl::init success");
    return 0;
}

void TQPClientSDKImpl::unInit()
{
    OvaroMutex guard(m_initLock, LOCK_SECONDS);
    if (!m_initialised.load())
        return;
    stop(false, 10000);
    m_reLoginThread.join();
    TQPConnectionManageInterface* face = TQPConnectionManageInterface::getInterface();
    face->delConnectionEventListener(m_listenerHandle);
    if (m_fileTransManager) {
        m_fileTransManager->unInit();
        delete m_fileTransManager;
        m_fileTransManager = nullptr;
    }
    if (m_asyncManager) {
        m_asyncManager->unInit();
        delete m_asyncManager;
        m_asyncManager = nullptr;
    }
    face->unInit();
    m_initialised.store(false);
    log().debug("TQPClientSDKImpl::unInit success");
}

int TQPClientSDKImpl::setConnectionStateCallBack(ConnectionStateCallback callback)
{
    ConnectionStateCallback expected = nullptr;
    return m_connectionStateCallback.compare_exchange_strong(expected, callback) ? 0 : -11;
}

int TQPClientSDKImpl::addAsyncTransaction(const std::string& className, ITQPClientTransaction* transaction)
{
    OvaroMutex guard(m_transactionLock, LOCK_SECONDS);
    if (m_transactions.count(className)) {
        log().error("TQPClientSDKImpl::addAsyncTransaction failed, AsyncTransaction existed");
        return -11;
    }
    m_transactions[className] = transaction;
    log().debug("TQPClientSDKImpl::addAsyncTransaction success");
    return 0;
}

void TQPClientSDKImpl::deleteAsyncTransaction(const std::string& className)
{
    OvaroMutex guard(m_transactionLock, LOCK_SECONDS);
    if (m_transactions.erase(className))
        log().debug("TQPClientSDKImpl::delAsyncTransaction success");
}

int TQPClientSDKImpl::addSubscribeMessage(long loginHandle, OvaroRequestMessage& request, NotifyCallback callback,
                                          void* userData, long& subscriptionHandle)
{
    std::string notifyClass;
    int ret = TQPClientSubscriber::getNotifyClassName(request.getClassName(), notifyClass);
    if (ret != 0)
        return ret;
    OvaroMutex guard(m_subscriptionLock, LOCK_SECONDS);
    TQPClientSubscriber*& subscriber = m_subscriptions[notifyClass];
    if (!subscriber) {
        subscriber = new TQPClientSubscriber;
    } else {
        subscriptionHandle = static_cast<long>(reinterpret_cast<intptr_t>(subscriber));
        if (subscriber->bIsHandleExsit(loginHandle))
            return 0;
    }
    ret = subscriber->startSubscribe(loginHandle, request, callback, userData, subscriptionHandle);
    if (ret != 0) {
        if (subscriber->size() == 0) {
            delete subscriber;
            m_subscriptions.erase(notifyClass);
        }
        return ret;
    }
    log().debug("TQPClientSDKImpl::addSubscribeMessage success");
    return 0;
}

int TQPClientSDKImpl::deleteSubscribeMessage(long subscriptionHandle)
{
    OvaroMutex guard(m_subscriptionLock, LOCK_SECONDS);
    for (auto it = m_subscriptions.begin(); it != m_subscriptions.end(); ++it) {
        TQPClientSubscriber* subscriber = it->second;
        if (!subscriber->bIsSubscribeExsit(subscriptionHandle))
            continue;
        int ret = subscriber->stopSubscribe(subscriptionHandle);
        if (ret != 0) {
            TQP_ERROR(log(), "TQPClientSDKImpl::stopSubscribe failed, nRet = %d", ret);
            return ret;
        }
        if (subscriber->size() == 0) {
            delete subscriber;
            m_subscriptions.erase(it);
        }
        return 0;
    }
    log().debug("TQPClientSDKImpl::deleteSubscribeMessage success");
    return 0;
}

int TQPClientSDKImpl::setDefaultNotifyCallbackFun(NotifyCallback callback, void* userData)
{
    m_defaultSubscriber.setNotifyParam(callback, userData);
    return 0;
}

// ---- login parameters, re-login queue, SSL ports ----

void TQPClientSDKImpl::addLoginParam(const char* userName, const char* password, int authenticationType, long handle,
                                     const std::string& address, int port, int callerPort, bool useSSL)
{
    OvaroMutex guard(m_loginParamLock, LOCK_SECONDS);
    if (m_loginParams.count(handle))
        return;
    auto* param = new TQPClientLoginParam;
    param->setHandle(handle);
    param->setUserName(userName ? userName : "");
    param->setPassword(password ? password : "");
    param->setAuthenticationType(authenticationType);
    param->setAddress(address);
    param->setPort(port);
    param->setCallerPort(callerPort);
    param->setUseSSL(useSSL);
    m_loginParams[handle] = param;
}

void TQPClientSDKImpl::delLoginParam(long handle)
{
    OvaroMutex guard(m_loginParamLock, LOCK_SECONDS);
    auto queued = std::find_if(m_reLoginQueue.begin(), m_reLoginQueue.end(),
                               [&](TQPClientLoginParam* p) { return p->getHandle() == handle; });
    if (queued != m_reLoginQueue.end())
        m_reLoginQueue.erase(queued);
    auto it = m_loginParams.find(handle);
    if (it == m_loginParams.end())
        return;
    delete it->second;
    m_loginParams.erase(it);
}

bool TQPClientSDKImpl::hasLoginParam(long handle)
{
    OvaroMutex guard(m_loginParamLock, LOCK_SECONDS);
    return m_loginParams.count(handle) != 0;
}

void TQPClientSDKImpl::pushReLoginParam(TQPClientLoginParam* param)
{
    if (!param || !m_loginParams.count(param->getHandle()))
        return;
    for (auto* queued : m_reLoginQueue)
        if (queued->getHandle() == param->getHandle())
            return;
    m_reLoginQueue.push_back(param);
}

size_t TQPClientSDKImpl::reLoginQueueSize()
{
    OvaroMutex guard(m_loginParamLock, LOCK_SECONDS);
    return m_reLoginQueue.size();
}

std::string TQPClientSDKImpl::sslKey(const std::string& address, int port)
{
    return address + ":" + std::to_string(port);
}

void TQPClientSDKImpl::addIPPortAndSSLPort(const std::string& key, int sslPort)
{
    OvaroMutex guard(m_sslLock, LOCK_SECONDS);
    m_sslPorts.emplace(key, sslPort);
}

bool TQPClientSDKImpl::findIPPortAndSSLPort(const std::string& key, int& sslPort)
{
    OvaroMutex guard(m_sslLock, LOCK_SECONDS);
    auto it = m_sslPorts.find(key);
    if (it == m_sslPorts.end())
        return false;
    sslPort = it->second;
    return true;
}

void TQPClientSDKImpl::delIPPortAndSSLPort(const std::string& key)
{
    OvaroMutex guard(m_sslLock, LOCK_SECONDS);
    m_sslPorts.erase(key);
}

void TQPClientSDKImpl::clearIPPortAndSSLPort()
{
    OvaroMutex guard(m_sslLock, LOCK_SECONDS);
    m_sslPorts.clear();
}

// ---- listener ----

int TQPClientSDKImpl::hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                                  TQPConnectionEventType eventType, unsigned long)
{
    switch (eventType) {
    case TQPEventType_Connection_close: {
        int ret = handleConnectionClose(connectionHandle, sessionHandle);
        if (ret != 0)
            TQP_ERROR(log(),
                      "TQPClientSDKImpl::handleMessageRecv EventType_Connection_close error, nRet = %d, ConnectionHandle "
                      "= %ld, SessionHandle = %ld",
                      ret, connectionHandle, sessionHandle);
        return ret;
    }
    case TQPEventType_Session_Close:
        return 0;
    case TQPEventType_Message_Arrived: {
        if (messageType != TQPMessageType_File || !m_fileTransManager)
            return 0;
        int ret = m_fileTransManager->handleRecvFile(connectionHandle, sessionHandle);
        if (ret != 0)
            TQP_ERROR(log(),
                      "TQPClientSDKImpl::handleMessageRecv EventType_recv error, nRet = %d, ConnectionHandle = %ld, "
                      "SessionHandle = %ld",
                      ret, connectionHandle, sessionHandle);
        return ret;
    }
    default:
        return -7;
    }
}

int TQPClientSDKImpl::handleConnectionClose(long connection, long session)
{
    if (m_fileTransManager)
        m_fileTransManager->forceCloseBySession(connection, 0);
    if (!connectionAlive(connection))
        return 0;
    ConnectionStateCallback callback = nullptr;
    {
        OvaroMutex guard(m_loginParamLock, LOCK_SECONDS);
        auto it = m_loginParams.find(connection);
        if (it == m_loginParams.end())
            return -3;
        for (auto* queued : m_reLoginQueue)
            if (queued->getHandle() == connection)
                return 0;
        callback = m_connectionStateCallback.load();
        if (callback)
            callback(TQPSocketEvent_Closed, connection);
        ITQPConnectionManager* table = manager();
        int ret = table ? table->updateConnectionNetState(connection, nullptr, TQPConnection::TQPConnectionNetCtrl_ReConnecting)
                        : -4;
        if (ret != 0) {
            TQP_ERROR(log(),
                      "TQPClientSDKImpl::handleConnectionClose updateConnectionNetState error, nRet = %d, "
                      "ConnectionHandle = %ld, SessionHandle = %ld",
                      ret, connection, session);
            return ret;
        }
        pushReLoginParam(it->second);
        TQP_DEBUG(log(), "TQPClientSDKImpl::handleConnectionClose handleReLogin, ConnectionHandle = %ld, SessionHandle = %ld",
                  connection, session);
        it->second->setRequestTime(now());
    }
    return 0;
}

int TQPClientSDKImpl::work()
{
    handleReLogin();
    Poco::Thread::sleep(40);
    return 0;
}

void TQPClientSDKImpl::requeue(const TQPClientLoginParam& copy)
{
    OvaroMutex guard(m_loginParamLock, LOCK_SECONDS);
    auto it = m_loginParams.find(copy.getHandle());
    if (it == m_loginParams.end())
        return;
    it->second->copyProgressFrom(copy);
    pushReLoginParam(it->second);
}

int TQPClientSDKImpl::handleReLogin()
{
    TQPClientLoginParam copy;
    {
        OvaroMutex guard(m_loginParamLock, LOCK_SECONDS);
        if (m_reLoginQueue.empty())
            return -7;
        copy.copyProgressFrom(*m_reLoginQueue.front());
        m_reLoginQueue.erase(m_reLoginQueue.begin());
    }
    const long handle = copy.getHandle();
    if (!connectionAlive(handle))
        return 0;
    int ret = m_reLoginHelper.handleEvent(&copy);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientSDKImpl::handleReLogin handleEvent failed, nRet = %d, ConnectionHandle = %ld", ret, handle);
        requeue(copy);
        return ret;
    }
    TQPConnection::TQPConnectionState state = TQPConnection::TQPConnectionState_Init;
    ret = manager() ? manager()->getConnectionState(handle, state) : -4;
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientSDKImpl::handleReLogin getConnectionState failed, nRet = %d, ConnectionHandle = %ld",
                  ret, handle);
        requeue(copy);
        return ret;
    }
    if (state == TQPConnection::TQPConnectionState_Normal) {
        // The step's progress (a redirected port) is the connection's now.
        {
            OvaroMutex guard(m_loginParamLock, LOCK_SECONDS);
            auto it = m_loginParams.find(handle);
            if (it != m_loginParams.end())
                it->second->copyProgressFrom(copy);
        }
        if (ConnectionStateCallback callback = m_connectionStateCallback.load())
            callback(TQPSocketEvent_Connected, handle);
        TQP_DEBUG(log(), "TQPClientSDKImpl::relogin success, connectionHandle = %ld", handle);
        return 0;
    }
    requeue(copy);
    return 0;
}

int TQPClientSDKImpl::handleMedia(long, long, const TQPMessage&, int)
{
    return 0;
}

int TQPClientSDKImpl::handlePost(long connectionHandle, long sessionHandle, const TQPMessage& message)
{
    // -3: not a post of a running file transfer.
    if (m_fileTransManager && m_fileTransManager->handlePost(connectionHandle, sessionHandle, message) != -3)
        return 0;
    std::string text(message.getPayloadData() ? message.getPayloadData() : "", message.getPayloadDataLen());
    OvaroMessage* raw = nullptr;
    int ret = OvaroMessage::toObject(text, raw);
    if (ret != 0) {
        delete raw;
        raw = nullptr;
        ret = OvaroMessage1::toObject1(text, raw);
        if (ret != 0) {
            delete raw;
            return ret;
        }
    }
    std::unique_ptr<OvaroMessage> object(raw);
    if (!object)
        return -5;
    const std::string className = object->getClassName();
    OvaroMutex guard(m_transactionLock, LOCK_SECONDS);
    auto route = m_transactions.find(className);
    if (route != m_transactions.end()) {
        route->second->handlePost(connectionHandle, object.get());
        return 0;
    }
    {
        // Held while the subscriber delivers, so that a stop on another
        // thread cannot delete it meanwhile.
        OvaroMutex subscriptionGuard(m_subscriptionLock, LOCK_SECONDS);
        auto it = m_subscriptions.find(className);
        if (it != m_subscriptions.end()) {
            it->second->handlePost(connectionHandle, object.get());
            return 0;
        }
    }
    return m_defaultSubscriber.handlePost(connectionHandle, object.get());
}
