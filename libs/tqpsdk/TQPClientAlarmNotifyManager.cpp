#include "TQPClientAlarmNotifyManager.h"

#include "OvaroMutex.h"
#include "OvaroSearchDeviceNotifyMessage.h"
#include "OvaroStartSearchMessage.h"
#include "TQPSDKLog.h"
#include "OvaroAlarmNotifyMessage.h"

using tqpsdk::LOCK_SECONDS;
using tqpsdk::log;

int TQPClientAlarmNotifyManager::startAlarmNotify(long connection, TQPAlarmCallback callback, void* userData)
{
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    if (m_registrations.count(connection))
        return -11;
    m_registrations[connection] = TQPAlarmNotifyStruct{connection, callback, userData};
    TQP_DEBUG(log(), "TQPClientAlarmNotifyManager::startAlarmNotify success, ConnectionHanlde = %ld", connection);
    return 0;
}

void TQPClientAlarmNotifyManager::stopAlarmNotify(long connection)
{
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    auto it = m_registrations.find(connection);
    if (it == m_registrations.end())
        return;
    TQP_DEBUG(log(), "TQPClientAlarmNotifyManager::stopAlarmNotify success, ConnectionHanlde = %ld", connection);
    m_registrations.erase(it);
}

long TQPClientAlarmNotifyManager::getSize()
{
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    return static_cast<long>(m_registrations.size());
}

int TQPClientAlarmNotifyManager::handlePost(long connection, OvaroMessage* notification)
{
    if (!notification || notification->getClassName() != "OvaroAlarmNotifyMessage")
        return -1;
    OvaroAlarmInfo alarm(static_cast<OvaroAlarmNotifyMessage*>(notification)->m_alarmInfo);
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    auto it = m_registrations.find(connection);
    if (it == m_registrations.end() || !it->second.callback)
        return -3;
    return it->second.callback(it->second.connection, &alarm, it->second.userData);
}

int TQPClientSearchManager::startSearch(long connection, OvaroStartSearchRequestMessage& request,
                                        TQPSearchCallback callback, void* userData)
{
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        m_connection = connection;
        m_callback = callback;
        m_userData = userData;
    }
    OvaroStartSearchResponseMessage reply;
    int ret = sendReqAndRecvResp(connection, request, reply);
    if (ret == 0 || ret == -6188) {
        TQP_DEBUG(log(), "TQPClientSearchManager::startSearch success, ConnectionHandle = %ld", connection);
        return 0;
    }
    TQP_ERROR(log(), "TQPClientSearchManager::startSearch sendReqAndRecvResp failed, nRet = %d", ret);
    OvaroMutex guard(m_lock, LOCK_SECONDS);
    m_callback = nullptr;
    m_userData = nullptr;
    m_connection = 0;
    return ret;
}

int TQPClientSearchManager::stopSearch()
{
    long connection = 0;
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        m_callback = nullptr;
        m_userData = nullptr;
        connection = m_connection;
    }
    OvaroStopSearchRequestMessage request;
    OvaroStopSearchResponseMessage reply;
    int ret = sendReqAndRecvResp(connection, request, reply);
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        m_connection = 0;
    }
    if (ret != 0)
        TQP_ERROR(log(), "TQPClientSearchManager::stopSearch sendReqAndRecvResp failed, nRet = %d", ret);
    else
        log().debug("TQPClientSearchManager::stopSearch success");
    return ret;
}

int TQPClientSearchManager::handlePost(long, OvaroMessage* notification)
{
    if (!notification || notification->getClassName() != "OvaroSearchDeviceNotifyMessage") {
        log().error("TQPClientSearchManager::handlePost getClassName failed, bad parameter");
        return -1;
    }
    std::vector<OvaroSearchDeviceInfo> devices;
    static_cast<OvaroSearchDeviceNotifyMessage*>(notification)->getDevice(devices);
    long connection = 0;
    TQPSearchCallback callback = nullptr;
    void* userData = nullptr;
    {
        OvaroMutex guard(m_lock, LOCK_SECONDS);
        connection = m_connection;
        callback = m_callback;
        userData = m_userData;
    }
    if (!callback)
        return 0;
    int ret = callback(connection, &devices, userData);
    if (ret != 0)
        TQP_ERROR(log(), "TQPClientSearchManager::handlePost m_fCallbackFun failed, nRet = %d", ret);
    return ret;
}
