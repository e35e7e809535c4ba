#include "ITQPConnectionManager.h"

#include "CycleBufferClient.h"
#include "OvaroMutex.h"
#include "TQPLogMacros.h"

#include <cstdlib>

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

} // namespace

ITQPConnectionManager::ITQPConnectionManager() = default;

ITQPConnectionManager::~ITQPConnectionManager()
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto& slot : m_connections) {
        delete slot;
        slot = nullptr;
    }
}

int ITQPConnectionManager::init()
{
    return 0;
}

void ITQPConnectionManager::unInit()
{
    OvaroMutex lock(m_tableLock, 210);
    for (int i = 0; i < CONNECTION_SLOTS; ++i)
        if (m_connections[i])
            removeConnection(i);
}

void ITQPConnectionManager::removeConnection(int slot)
{
    TQPConnection* connection = m_connections[slot];
    if (!connection)
        return;
    connection->unInit();
    delete connection;
    m_connections[slot] = nullptr;
}

TQPNetworkUnitType ITQPConnectionManager::localUnitType() const
{
    TQPNetworkUnitType type = static_cast<TQPNetworkUnitType>(0);
    TQPUIDHelper::getUType(m_localUID, type);
    return type;
}

long ITQPConnectionManager::createConnectionHandle(int slot)
{
    return static_cast<long>(slot) + 100000L * (std::rand() % 900) + 10000000L;
}

int ITQPConnectionManager::getConnectionIndex(long handle)
{
    long slot = handle % 100000L;
    if (slot < 0 || slot >= CONNECTION_SLOTS) {
        TQP_ERROR(logger(), "ITQPConnectionManager::getConnectionIndex failed, bad parameter, ConnectionHandle = %ld",
                  handle);
        return -1;
    }
    if (!m_connections[slot]) {
        TQP_ERROR(logger(), "ITQPConnectionManager::getConnectionIndex failed, Connection is null, ConnectionHandle = %ld",
                  handle);
        return -4;
    }
    if (m_connections[slot]->getConnectionHandle() != handle) {
        TQP_ERROR(logger(), "ITQPConnectionManager::getConnectionIndex failed, bad parameter, ConnectionHandle = %ld",
                  handle);
        return -1;
    }
    return static_cast<int>(slot);
}

// Runs body with the connection of handle under the table lock, or returns
// getConnectionIndex's refusal.
#define WITH_CONNECTION(handle, connection)                                                                        \
    OvaroMutex tableGuard_(m_tableLock, 210);                                                                      \
    int slot_ = getConnectionIndex(handle);                                                                        \
    if (slot_ < 0)                                                                                                 \
        return slot_;                                                                                              \
    TQPConnection* connection = m_connections[slot_]

// ============================================================ connections

int ITQPConnectionManager::addTQPConnection(TQPSocketInterface* socket, unsigned sendBufferSize,
                                            unsigned recvBufferSize, long& handle)
{
    if (!socket) {
        logger().error("ITQPConnectionManager::addTQPConnection failed, TQPSocket is null");
        return -4;
    }
    {
        OvaroMutex lock(m_tableLock, 210);
        for (auto* connection : m_connections) {
            if (connection && connection->getSocket() == socket) {
                handle = connection->getConnectionHandle();
                TQP_ERROR(logger(),
                          "ITQPConnectionManager::addTQPConnection Socket is Exist, Socket = %?d, Exist "
                          "ConnectionHandle = %ld",
                          static_cast<unsigned long>(reinterpret_cast<uintptr_t>(socket)), handle);
                return -11;
            }
        }
    }
    auto* connection = new TQPConnection();
    connection->setCycleBufferServer(m_cycleBufferServer);
    connection->setUType(localUnitType());
    int ret = connection->init(socket, m_listener, sendBufferSize, recvBufferSize);
    if (ret != 0) {
        connection->setState(TQPConnection::TQPConnectionState_Closed);
        delete connection;
        TQP_ERROR(logger(), "ITQPConnectionManager::addTQPConnection init failed, nRet = %d", ret);
        return ret;
    }
    OvaroMutex lock(m_tableLock, 210);
    int slot = -1;
    for (int i = 0; i < CONNECTION_SLOTS; ++i) {
        if (!m_connections[i]) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        // Not a disconnection: the connection never went into service, so
        // its listener hears nothing.
        connection->setState(TQPConnection::TQPConnectionState_Closed);
        delete connection;
        TQP_ERROR(logger(), "ITQPConnectionManager::addTQPConnection failed, queue is max, ConnectionHandle = %ld",
                  handle);
        return -6;
    }
    handle = createConnectionHandle(slot);
    connection->setConnectionHandle(handle);
    m_connections[slot] = connection;
    TQP_DEBUG(logger(), "ITQPConnectionManager::addTQPConnection success, ConnectionHandle = %ld", handle);
    return 0;
}

void ITQPConnectionManager::delTQPConnection(long handle)
{
    OvaroMutex lock(m_tableLock, 210);
    int slot = getConnectionIndex(handle);
    if (slot < 0)
        return;
    removeConnection(slot);
    TQP_DEBUG(logger(), "ITQPConnectionManager::delTQPConnection success, ConnectionHandle = %ld", handle);
}

void ITQPConnectionManager::delAllTQPConnectionByType(TQPConnection::TQPConnectionType type)
{
    OvaroMutex lock(m_tableLock, 210);
    for (int i = 0; i < CONNECTION_SLOTS; ++i)
        if (m_connections[i] && m_connections[i]->getType() == type)
            removeConnection(i);
    TQP_DEBUG(logger(), "TQPCommandManager::delAllTQPConnection success, TQPConnection::TQPConnectionType is %d",
              static_cast<int>(type));
}

bool ITQPConnectionManager::isConnectionExist(TQPSocketInterface* socket, long& handle)
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto* connection : m_connections) {
        if (connection && connection->getSocket() == socket) {
            handle = connection->getConnectionHandle();
            return true;
        }
    }
    return false;
}

bool ITQPConnectionManager::isConnectionExistForLogin(TQPSocketInterface* socket, long& handle)
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto* connection : m_connections) {
        if (connection && (connection->getSocket() == socket || connection->getLastSocket() == socket)) {
            handle = connection->getConnectionHandle();
            return true;
        }
    }
    return false;
}

bool ITQPConnectionManager::isConnectionExist(long handle)
{
    OvaroMutex lock(m_tableLock, 210);
    int slot = getConnectionIndex(handle);
    return slot >= 0 && m_connections[slot]->getState() != TQPConnection::TQPConnectionState_Closed;
}

int ITQPConnectionManager::getConnectionState(long handle, TQPConnection::TQPConnectionState& state)
{
    WITH_CONNECTION(handle, connection);
    state = connection->getState();
    return 0;
}

int ITQPConnectionManager::getSocket(long handle, TQPSocketInterface*& socket)
{
    WITH_CONNECTION(handle, connection);
    socket = connection->getSocket();
    return socket ? 0 : -4;
}

int ITQPConnectionManager::getSocketNetWorkInfo(long handle, std::string& ip, int& port)
{
    WITH_CONNECTION(handle, connection);
    ip = connection->getRemoteIP();
    port = connection->getRemotePort();
    return 0;
}

int ITQPConnectionManager::getConncetionNetInfo(long handle, std::string& remoteIP, int& remotePort,
                                                std::string& localIP, int& localPort)
{
    WITH_CONNECTION(handle, connection);
    remoteIP = connection->getRemoteIP();
    remotePort = connection->getRemotePort();
    localIP = connection->getLocalIP();
    localPort = connection->getLocalPort();
    return 0;
}

int ITQPConnectionManager::updateConnectionNetState(long handle, TQPSocketInterface* socket,
                                                    TQPConnection::TQPConnectionNetCtrl ctrl)
{
    WITH_CONNECTION(handle, connection);
    switch (ctrl) {
    case TQPConnection::TQPConnectionNetCtrl_Normal:
        connection->setState(TQPConnection::TQPConnectionState_Normal);
        break;
    case TQPConnection::TQPConnectionNetCtrl_Disconnect:
        connection->setState(TQPConnection::TQPConnectionState_ReConnecting);
        connection->handleDisconnect();
        break;
    case TQPConnection::TQPConnectionNetCtrl_ReConnecting:
        connection->setState(TQPConnection::TQPConnectionState_ReConnecting);
        if (socket)
            connection->updateSocket(socket);
        break;
    case TQPConnection::TQPConnectionNetCtrl_Connected:
        connection->setState(TQPConnection::TQPConnectionState_ReConnected);
        break;
    case TQPConnection::TQPConnectionNetCtrl_ReConnected:
        connection->setState(TQPConnection::TQPConnectionState_GetKey);
        break;
    case TQPConnection::TQPConnectionNetCtrl_GotKey:
        connection->setState(TQPConnection::TQPConnectionState_ReLogin);
        break;
    default:
        break;
    }
    return 0;
}

// ============================================================ sessions

int ITQPConnectionManager::newSession(long handle, long& sessionHandle, bool media)
{
    WITH_CONNECTION(handle, connection);
    int ret = connection->newSession(sessionHandle, media);
    if (ret != 0)
        TQP_ERROR(logger(), "ITQPConnectionManager:: New Session failed, nRet = %d, ConnectionHandle = %ld", ret, handle);
    return ret;
}

void ITQPConnectionManager::delSession(long handle, long sessionHandle)
{
    OvaroMutex lock(m_tableLock, 210);
    int slot = getConnectionIndex(handle);
    if (slot < 0) {
        TQP_ERROR(logger(), "ITQPConnectionManager:: delete Session failed, ConnectionHandle = %ld, p_hSessionID = %ld",
                  handle, sessionHandle);
        return;
    }
    m_connections[slot]->delSession(sessionHandle);
}

int ITQPConnectionManager::getSessionID(long handle, long sessionHandle, unsigned& id)
{
    WITH_CONNECTION(handle, connection);
    return connection->getSessionID(sessionHandle, id);
}

int ITQPConnectionManager::getNextCSeq(long handle, unsigned& cseq)
{
    WITH_CONNECTION(handle, connection);
    cseq = connection->getNextCSeq();
    return 0;
}

Poco::AutoPtr<CycleBufferClient> ITQPConnectionManager::getCycleBufferClient(long handle, long sessionHandle)
{
    OvaroMutex lock(m_tableLock, 210);
    int slot = getConnectionIndex(handle);
    if (slot < 0)
        return nullptr;
    return m_connections[slot]->getCycleBufferClient(sessionHandle);
}

int ITQPConnectionManager::cancelRequest(long handle, unsigned cseq)
{
    WITH_CONNECTION(handle, connection);
    connection->cancelRequest(cseq);
    return 0;
}

// ============================================================ messages

int ITQPConnectionManager::sendMessage(long handle, long sessionHandle, const TQPMessage& msg)
{
    WITH_CONNECTION(handle, connection);
    int ret = connection->sendMessage(sessionHandle, msg, false);
    if (ret != 0)
        TQP_ERROR(logger(),
                  "ITQPConnectionManager::sendMessage Connection sendMessage failed, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, handle, sessionHandle);
    return ret;
}

int ITQPConnectionManager::recvMessage(long handle, long sessionHandle, TQPMessageType type, TQPMessage& msg)
{
    WITH_CONNECTION(handle, connection);
    return connection->getMessage(sessionHandle, type, msg);
}

int ITQPConnectionManager::recvMessage(long handle, long sessionHandle, TQPMessageType type, unsigned cseq,
                                       TQPMessage& msg)
{
    WITH_CONNECTION(handle, connection);
    return connection->getMessage(sessionHandle, type, cseq, msg);
}

int ITQPConnectionManager::recvMessage(long handle, long sessionHandle, std::vector<TQPMessage>& msgs)
{
    WITH_CONNECTION(handle, connection);
    return connection->getMessage(sessionHandle, TQPMessageType_None, msgs);
}

int ITQPConnectionManager::getPostMessage(long handle, std::vector<TQPMessage>& msgs)
{
    WITH_CONNECTION(handle, connection);
    int ret = connection->getMessage(0, TQPMessageType_Post, msgs);
    if (ret != 0)
        TQP_ERROR(logger(), "ITQPConnectionManager::getPostMessage Connection getMessage failed, nRet = %d, ConnectionHandle = %ld",
                  ret, handle);
    return ret;
}

int ITQPConnectionManager::postMessage(long handle, const TQPMessage& msg)
{
    WITH_CONNECTION(handle, connection);
    int ret = connection->sendMessage(0, msg, false);
    if (ret != 0)
        TQP_ERROR(logger(), "ITQPConnectionManager::postMessage Connection sendMessage failed, nRet = %d, ConnectionHandle = %ld",
                  ret, handle);
    return ret;
}

int ITQPConnectionManager::postMessage(std::vector<long> handles, const TQPMessage& msg)
{
    bool anySent = false;
    for (long handle : handles) {
        OvaroMutex lock(m_tableLock, 210);
        int slot = getConnectionIndex(handle);
        if (slot < 0)
            continue;
        TQPConnection* connection = m_connections[slot];
        TQPMessage copy(msg);
        copy.getTQPMessageHead().getTQPDataHead().setCSeq(connection->getNextCSeq());
        int ret = connection->sendMessage(0, copy, false);
        if (ret != 0)
            TQP_ERROR(logger(), "ITQPConnectionManager::postMessage Connection sendMessage failed, nRet = %d, ConnectionHandle = %ld",
                      ret, handle);
        else
            anySent = true;
    }
    if (anySent)
        return 0;
    logger().error("ITQPConnectionManager::postMessage failed, socket send failed");
    return -4007;
}

int ITQPConnectionManager::postMessage(const TQPNetworkUnitType& unit, const std::vector<TQPMessage>& msgs)
{
    if (msgs.empty())
        return 0;
    bool anySent = false;
    {
        OvaroMutex lock(m_tableLock, 210);
        for (auto* connection : m_connections) {
            if (!connection)
                continue;
            if (static_cast<int>(unit) != 0 && connection->getUType() != unit)
                continue;
            for (const auto& msg : msgs) {
                TQPMessage copy(msg);
                copy.getTQPMessageHead().getTQPDataHead().setCSeq(connection->getNextCSeq());
                int ret = connection->sendMessage(0, copy, false);
                if (ret != 0)
                    TQP_ERROR(logger(), "sendMessage error, nRet = %d, ConnectionHandle = %ld", ret,
                              connection->getConnectionHandle());
                else
                    anySent = true;
            }
        }
    }
    if (anySent)
        return 0;
    logger().error("ITQPConnectionManager::postMessage failed, socket send failed");
    return -4007;
}

// ============================================================ heartbeat settings

void ITQPConnectionManager::setHeartbeatReqInterval(unsigned interval)
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto* connection : m_connections)
        if (connection)
            connection->setHeartbeatReqInterval(interval);
    m_heartbeatReqInterval = interval;
}

void ITQPConnectionManager::setHeartbeatTimeout(unsigned timeout)
{
    OvaroMutex lock(m_tableLock, 210);
    for (auto* connection : m_connections)
        if (connection)
            connection->setHeartbeatTimeout(timeout);
    m_heartbeatTimeout = timeout;
}

void ITQPConnectionManager::setCheckHeartbeatInterval(unsigned interval)
{
    // Only the command manager's check period: the connections keep their
    // own request interval.
    OvaroMutex lock(m_tableLock, 210);
    m_checkHeartbeatInterval = interval;
}
