#include "TQPCommandManager.h"

#include "OvaroMutex.h"
#include "System.h"
#include "TQPLogMacros.h"
#include "TQPSocketManager.h"

#include <Poco/ThreadPool.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

unsigned now()
{
    return static_cast<unsigned>(System::getSecondCount());
}

} // namespace

TQPCommandManager::TQPCommandManager() = default;

TQPCommandManager::~TQPCommandManager()
{
    if (m_started)
        stop(false, 10000);
}

int TQPCommandManager::init()
{
    TQPNetworkUnitType type = static_cast<TQPNetworkUnitType>(0);
    int ret = TQPUIDHelper::getUType(m_localUID, type);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPCommandManager::init Connection failed, nRet = %d", ret);
        return ret;
    }
    ret = m_slb.init();
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPCommandManager::init TQPlb init failed, nRet = %d", ret);
        return ret;
    }
    if (type == TQPNetworkUnitType_CMU) {
        ret = m_routeManager.init(type, m_localUID, this);
        if (ret != 0) {
            TQP_ERROR(logger(), "TQPCommandManager::init TQPRouteManager init failed, nRet = %d", ret);
            return ret;
        }
    }
    try {
        Poco::ThreadPool::defaultPool().start(*this, "ITQPConnectionManager");
    } catch (const Poco::Exception& e) {
        TQP_ERROR(logger(), "TQPCommandManager::init start worker failed, %s", e.displayText());
        return -9;
    }
    m_started = true;
    logger().debug("TQPCommandManager init success");
    return 0;
}

void TQPCommandManager::unInit()
{
    if (m_started) {
        stop(false, 10000);
        m_started = false;
    }
    m_slb.unInit();
    m_routeManager.unInit();
    ITQPConnectionManager::unInit();
}

int TQPCommandManager::work()
{
    route();
    heartbeat();
    clearClosedSession();
    clearClosedConnection();
    checkUvCb();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 0;
}

int TQPCommandManager::route()
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto* connection : m_connections) {
        if (!connection)
            continue;
        std::vector<TQPMessage> messages;
        int ret = connection->getRouteMessage(messages);
        if (ret != 0) {
            TQP_ERROR(logger(), "getRouteMessage error, nRet = %d, ConnectionHandle = %ld", ret,
                      connection->getConnectionHandle());
            continue;
        }
        for (const auto& msg : messages) {
            ret = routeMessage(connection->getConnectionHandle(), msg);
            if (ret != 0)
                TQP_ERROR(logger(), "routeMessage error, nRet = %d, ConnectionHandle = %ld", ret,
                          connection->getConnectionHandle());
        }
    }
    return 0;
}

int TQPCommandManager::routeMessage(long connectionHandle, const TQPMessage& msg)
{
    OvaroMutex lock(m_tableLock, 210);
    TQPNetworkUnitType type = static_cast<TQPNetworkUnitType>(0);
    bool known = TQPUIDHelper::getUType(m_localUID, type) == 0;
    int slot = getConnectionIndex(connectionHandle);
    if (slot < 0)
        return slot;
    // A management unit forwards what its route manager can route; anything
    // else, and everything on other units, is for this unit itself.
    if ((!known || type == TQPNetworkUnitType_CMU) && m_routeManager.handleRoute(connectionHandle, msg, m_slb) == 0)
        return 0;
    int ret = m_connections[slot]->pushRecvMessage(msg);
    if (ret != 0)
        TQP_ERROR(logger(),
                  "TQPRouteManager::routeMessage Connection->pushRecvMessage error, nRet = %d, ConnectionHandle = %ld",
                  ret, connectionHandle);
    return ret;
}

int TQPCommandManager::heartbeat()
{
    if (now() - m_lastHeartbeatCheck < m_checkHeartbeatInterval)
        return 0;
    m_lastHeartbeatCheck = now();
    OvaroMutex lock(m_tableLock, 210);
    for (auto* connection : m_connections) {
        if (!connection || connection->getState() != TQPConnection::TQPConnectionState_Normal)
            continue;
        int ret = connection->handleHeartbeat();
        if (ret != 0)
            TQP_ERROR(logger(), "TQPCommandManager::handleHeartbeat error, nRet = %d, ConnectionHandle = %ld", ret,
                      connection->getConnectionHandle());
    }
    return 0;
}

void TQPCommandManager::clearClosedSession()
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto* connection : m_connections)
        if (connection)
            connection->clearClosedSession();
}

void TQPCommandManager::clearClosedConnection()
{
    OvaroMutex lock(m_tableLock, 210);
    for (int i = 0; i < CONNECTION_SLOTS; ++i) {
        TQPConnection* connection = m_connections[i];
        if (!connection)
            continue;
        if (connection->getState() == TQPConnection::TQPConnectionState_Closed) {
            long handle = connection->getConnectionHandle();
            removeConnection(i);
            TQP_DEBUG(logger(), "TQPCommandManager::clearClosedConnection success, ConnectionHandle = %ld", handle);
        } else if (connection->getState() == TQPConnection::TQPConnectionState_Timeout) {
            int ret = updateConnectionNetState(connection->getConnectionHandle(), nullptr,
                                               TQPConnection::TQPConnectionNetCtrl_Disconnect);
            if (ret != 0)
                TQP_ERROR(logger(),
                          "TQPCommandManager::clearClosedConnection updateConnectionNetState error, nRet = %d, "
                          "ConnectionHandle = %ld",
                          ret, connection->getConnectionHandle());
        }
    }
}

void TQPCommandManager::checkUvCb()
{
    unsigned stamp = TQPSocketManager::getUvCbCheckTime();
    if (stamp == 0)
        return;
    unsigned age = now() - stamp;
    if (age < LOOP_SILENCE_LIMIT)
        return;
    TQP_ERROR(logger(), "TQPCommandManager::checkUvCb libuv callback exception!!! Timeout for %?d seconds, force exit!!!",
              age);
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    logger().error("TQPCommandManager::checkUvCb bad memcpy useless, force abort!!!");
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    std::abort();
}

int TQPCommandManager::handleSocketEvent(TQPSocketEventType type, TQPSocketData* data)
{
    if (!data) {
        logger().error("TQPCommandManager::handleSocketEvent failed, TQPSocketData is null");
        return -4;
    }
    if (!data->socket) {
        logger().error("TQPCommandManager::handleSocketEvent failed, TQPSocket is null");
        return -4;
    }
    OvaroMutex lock(m_tableLock, 210);
    int slot = -1;
    for (int i = 0; i < CONNECTION_SLOTS; ++i) {
        if (m_connections[i] && m_connections[i]->getSocket() == data->socket) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        TQP_ERROR(logger(), "TQPCommandManager::handleSocketEvent failed, TQPSocket is not find, Socket = %ld",
                  static_cast<long>(reinterpret_cast<intptr_t>(data->socket)));
        return -3;
    }
    TQPConnection* connection = m_connections[slot];
    long handle = connection->getConnectionHandle();
    if (type == TQPSocketEvent_DataReceived) {
        if (data->data && data->dataLength != 0) {
            int ret = connection->handleRecvData(data->data, static_cast<unsigned>(data->dataLength));
            if (ret != 0) {
                TQP_ERROR(logger(),
                          "TQPCommandManager::handleSocketEvent handleRecvData error, nRet = %d, ConnectionHandle = %ld",
                          ret, handle);
                return ret;
            }
            return 0;
        }
        removeConnection(slot);
        return 0;
    }
    if (type == TQPSocketEvent_Closed || type == TQPSocketEvent_Failed) {
        int ret = updateConnectionNetState(handle, data->socket, TQPConnection::TQPConnectionNetCtrl_Disconnect);
        if (ret != 0) {
            TQP_ERROR(logger(),
                      "TQPCommandManager::handleSocketEvent updateConnectionNetState error, nRet = %d, ConnectionHandle "
                      "= %ld",
                      ret, handle);
            return ret;
        }
    }
    return 0;
}
