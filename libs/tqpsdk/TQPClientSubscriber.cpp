#include "TQPClientSubscriber.h"

#include "OvaroMessage.h"
#include "OvaroMutex.h"
#include "OvaroStartSearchMessage.h"
#include "TQPSDKLog.h"
#include "OvaroAlarmNotifyMessage.h"
#include "OvaroSubscribeServerParamMessage.h"

using tqpsdk::LOCK_SECONDS;
using tqpsdk::log;

namespace {

struct SubscriptionRow {
    const char* request;
    const char* notification;
};

// The only classes a subscription supports.
const SubscriptionRow kRows[] = {
    {"OvaroStartSearchRequestMessage", "OvaroSearchDeviceNotifyMessage"},
    {"OvaroSubscribeServerParamRequestMessage", "OvaroServerParamNotifyMessage"},
};

} // namespace

TQPClientSubscriber::~TQPClientSubscriber()
{
    for (auto& entry : m_subscriptions)
        delete entry.second;
}

int TQPClientSubscriber::getNotifyClassName(std::string requestClassName, std::string& notifyClassName)
{
    for (const auto& row : kRows) {
        if (requestClassName == row.request) {
            notifyClassName = row.notification;
            return 0;
        }
    }
    log().error("TQPClientSubscriber::getNotifyClassName failed, ClassName is not find");
    return -3;
}

int TQPClientSubscriber::getStartResponseMessage(OvaroResponseMessage*& reply)
{
    if (m_requestClassName == kRows[0].request)
        reply = new OvaroStartSearchResponseMessage;
    else if (m_requestClassName == kRows[1].request)
        reply = new OvaroSubscribeServerParamResponseMessage;
    else {
        log().error("TQPClientSubscriber::getStartResponseMessage failed, not support message type");
        return -13;
    }
    return 0;
}

int TQPClientSubscriber::getStopMessage(OvaroRequestMessage*& request, OvaroResponseMessage*& reply)
{
    if (m_requestClassName == kRows[0].request) {
        request = new OvaroStopSearchRequestMessage;
        reply = new OvaroStopSearchResponseMessage;
    } else if (m_requestClassName == kRows[1].request) {
        request = new OvaroUnsubscribeServerParamRequestMessage;
        reply = new OvaroUnsubscribeServerParamResponseMessage;
    } else {
        log().error("TQPClientSubscriber::getStopMessage failed, not support message type");
        return -13;
    }
    return 0;
}

int TQPClientSubscriber::startSubscribe(long connection, OvaroRequestMessage& request, TQPNotifyCallback callback,
                                        void* userData, long& subscriptionHandle)
{
    m_requestClassName = request.getClassName();
    OvaroResponseMessage* reply = nullptr;
    int ret = getStartResponseMessage(reply);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientSubscriber::startSubscribe getStartResponseMessage failed, nRet = %d", ret);
        return ret;
    }
    ret = sendReqAndRecvResp(connection, request, *reply);
    delete reply;
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientSubscriber::startSubscribe sendReqAndRecvResp failed, nRet = %d", ret);
        return ret;
    }
    auto* param = new TQPClientSubscribeParam;
    param->setHandle(connection);
    param->setCallbackFun(callback);
    param->setUserData(userData);
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        auto inserted = m_subscriptions.emplace(connection, param);
        if (!inserted.second) {
            delete param;
            param = inserted.first->second;
        }
    }
    subscriptionHandle = static_cast<long>(reinterpret_cast<intptr_t>(param));
    TQP_DEBUG(log(), "TQPClientSubscriber::startSubscribe success, ConnectionHandle = %ld, SubscribeHandle = %ld",
              connection, subscriptionHandle);
    return 0;
}

int TQPClientSubscriber::stopSubscribe(long subscriptionHandle)
{
    if (subscriptionHandle == 0) {
        log().error("TQPClientSubscriber::stopSubscribe failed, SubscribeParam is null");
        return -4;
    }
    long connection = 0;
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        bool found = false;
        for (auto& entry : m_subscriptions) {
            if (reinterpret_cast<intptr_t>(entry.second) == subscriptionHandle) {
                connection = entry.first;
                found = true;
                break;
            }
        }
        if (!found)
            return -3;
    }
    OvaroRequestMessage* request = nullptr;
    OvaroResponseMessage* reply = nullptr;
    int ret = getStopMessage(request, reply);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientSubscriber::stopSubscribe getStopMessage failed, nRet = %d", ret);
        return ret;
    }
    ret = sendReqAndRecvResp(connection, *request, *reply);
    delete request;
    delete reply;
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientSubscriber::stopSubscribe sendReqAndRecvResp failed, nRet = %d", ret);
        return ret;
    }
    TQP_DEBUG(log(), "TQPClientSubscriber::stopSubscribe success, ConnectionHandle = %ld, SubscribeHandle = %ld",
              connection, subscriptionHandle);
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    auto it = m_subscriptions.find(connection);
    if (it != m_subscriptions.end() && reinterpret_cast<intptr_t>(it->second) == subscriptionHandle) {
        delete it->second;
        m_subscriptions.erase(it);
    }
    return 0;
}

int TQPClientSubscriber::size()
{
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    return static_cast<int>(m_subscriptions.size());
}

bool TQPClientSubscriber::bIsHandleExsit(long connection)
{
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    return m_subscriptions.count(connection) != 0;
}

bool TQPClientSubscriber::bIsSubscribeExsit(long subscriptionHandle)
{
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    for (auto& entry : m_subscriptions)
        if (reinterpret_cast<intptr_t>(entry.second) == subscriptionHandle)
            return true;
    return false;
}

int TQPClientSubscriber::handlePost(long connection, OvaroMessage* notification)
{
    if (!notification) {
        log().error("TQPClientSubscriber::handlePost failed, OvaroMessage is null");
        return -4;
    }
    if (!dynamic_cast<OvaroServerParamNotifyMessage*>(notification)) {
        log().error("TQPClientSubscriber::handlePost failed, OvaroNotifyMessage is null");
        return -4;
    }
    long handle = 0;
    TQPNotifyCallback callback = nullptr;
    void* userData = nullptr;
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        auto it = m_subscriptions.find(connection);
        if (it == m_subscriptions.end()) {
            log().error("TQPClientSubscriber::handlePost failed, HandleSubcribeMap is not find");
            return -3;
        }
        handle = it->second->getHandle();
        callback = it->second->getCallbackFun();
        userData = it->second->getUserData();
    }
    if (!callback) {
        log().error("TQPClientSubscriber::handlePost failed, MessageSubscribeCallbackFun is null");
        return -4;
    }
    int ret = callback(handle, notification, userData);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientSubscriber::handlePost getUserData failed, nRet = %d", ret);
        return ret;
    }
    return 0;
}

void TQPClientDefaultSubscriber::setNotifyParam(TQPNotifyCallback callback, void* userData)
{
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    m_callback = callback;
    m_userData = userData;
}

int TQPClientDefaultSubscriber::handlePost(long connection, OvaroMessage* notification)
{
    TQPNotifyCallback callback = nullptr;
    void* userData = nullptr;
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        callback = m_callback;
        userData = m_userData;
    }
    if (!notification || !callback)
        return -4;
    callback(connection, notification, userData);
    return 0;
}
