#include "TQPRouteManager.h"

#include "ITQPConnectionManager.h"
#include "OvaroMutex.h"
#include "TQPLogMacros.h"
#include "TQPMessage.h"
#include "TQPSlb.h"

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

const TQPRouteExHead& routeHead(const TQPMessage& msg)
{
    return msg.getTQPMessageHead().getTQPRouteExHead();
}

// The server kind that serves a route type; 0 for the login and logout types.
TQPNetworkUnitType serverKindOf(unsigned char routeType)
{
    switch (routeType) {
    case TQPMessageRouteType_LiveOpen:
    case TQPMessageRouteType_LiveClose:
    case TQPMessageRouteType_VoiceBroadcastOpen:
    case TQPMessageRouteType_VoiceBroadcastClose:
        return TQPNetworkUnitType_DOZ;
    case TQPMessageRouteType_PlaybackOpen:
    case TQPMessageRouteType_PlaybackClose:
        return TQPNetworkUnitType_NRU;
    case TQPMessageRouteType_IAUOpen:
    case TQPMessageRouteType_IAUClose:
        return TQPNetworkUnitType_IAU;
    default:
        return static_cast<TQPNetworkUnitType>(0);
    }
}

bool isServerKind(TQPNetworkUnitType type)
{
    return type == TQPNetworkUnitType_DOZ || type == TQPNetworkUnitType_NRU || type == TQPNetworkUnitType_IAU;
}

// A received message carries its wire length; the copy sent on starts again
// from its payload length, to which serialising adds the heads.
TQPMessage forwardCopy(const TQPMessage& msg)
{
    TQPMessage copy(msg);
    copy.getTQPMessageHead().getTQPDataHead().setLen(copy.getPayloadDataLen());
    return copy;
}

} // namespace

int TQPRouteManager::init(TQPNetworkUnitType type, const std::string& uid, ITQPConnectionManager* manager)
{
    if (!manager)
        return -1;
    if (type != TQPNetworkUnitType_CMU) {
        logger().error("TQPRouteManager::init failed, bad parameter");
        return -1;
    }
    m_type = type;
    m_uid = uid;
    m_manager = manager;
    logger().debug("TQPRouteManager::init success");
    return 0;
}

void TQPRouteManager::unInit()
{
    m_uid.clear();
    m_manager = nullptr;
}

int TQPRouteManager::handleRoute(long connectionHandle, const TQPMessage& msg, TQPSlb& slb)
{
    if (!isActive())
        return -1;
    if (msg.getTQPMessageHead().getTQPDataHead().getExternHeadMark() == 0)
        return -1;
    OvaroMutex lock(m_manager->getTableLock(), 210);
    int ret;
    switch (msg.getTQPMessageHead().getTQPDataHead().getMessageType()) {
    case TQPMessageType_Request:
        ret = handleRouteReq(connectionHandle, msg, slb);
        if (ret != 0)
            TQP_ERROR(logger(), "TQPRouteManager::handleRoute handleRouteReq failed, nRet = %d, ConnectionHandle = %ld",
                      ret, connectionHandle);
        return ret;
    case TQPMessageType_Response:
        ret = handleRouteResp(connectionHandle, msg, slb);
        if (ret != 0)
            TQP_ERROR(logger(),
                      "TQPRouteManager::handleRoute handleRouteResp failed, nRet = %d, ConnectionHandle = %ld", ret,
                      connectionHandle);
        return ret;
    default:
        return -1;
    }
}

int TQPRouteManager::handleRouteReq(long connectionHandle, const TQPMessage& msg, TQPSlb& slb)
{
    const TQPRouteExHead& head = routeHead(msg);
    if (head.getTQPRouteInfo().empty())
        return -1;
    const std::string& routeUID = head.getTQPRouteInfo().back().getRouteUID();
    TQPNetworkUnitType sender = static_cast<TQPNetworkUnitType>(0);
    int ret = TQPUIDHelper::getUType(routeUID, sender);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPRouteManager::handleRouteReq TQPUIDHelper::getUType error, RouteUID = %s, nRet = %d, "
                  "ConnectionHandle = %ld",
                  routeUID, ret, connectionHandle);
        return ret;
    }
    unsigned char routeType = head.getRouteType();
    if (routeType < TQPMessageRouteType_Login || routeType > TQPMessageRouteType_VoiceBroadcastClose)
        return -1;
    bool fromServer = isServerKind(sender);

    if (routeType == TQPMessageRouteType_Login) {
        if (fromServer) {
            ret = slb.addServer(routeUID);
            if (ret != 0) {
                TQP_ERROR(logger(),
                          "TQPRouteManager::handleRouteReq p_objTQPSlb.addServer error, RouteUID = %s, nRet = %d, "
                          "ConnectionHandle = %ld",
                          routeUID, ret, connectionHandle);
                return ret;
            }
        }
        int slot = m_manager->getConnectionIndex(connectionHandle);
        if (slot < 0)
            return slot;
        TQPConnection* connection = m_manager->getConnectionAt(slot);
        if (!connection)
            return -4;
        connection->setUID(routeUID);
        ret = connection->pushRecvMessage(msg);
        if (ret != 0) {
            TQP_ERROR(logger(),
                      "TQPRouteManager::handleRouteReq Localonnection->pushRecvMessage error, nRet = %d, "
                      "ConnectionHandle = %ld",
                      ret, connectionHandle);
            return ret;
        }
        TQP_DEBUG(logger(), "TQPRouteManager::handleRouteReq route login success, RouteUID = %s, ConnectionHandle = %ld",
                  routeUID, connectionHandle);
        return 0;
    }
    if (routeType == TQPMessageRouteType_Logout) {
        if (fromServer)
            slb.delServer(routeUID);
        int slot = m_manager->getConnectionIndex(connectionHandle);
        if (slot < 0)
            return slot;
        TQPConnection* connection = m_manager->getConnectionAt(slot);
        if (!connection)
            return -4;
        connection->pushRecvMessage(msg);
        TQP_DEBUG(logger(), "TQPRouteManager::handleRouteReq route logout success, ConnectionHandle = %ld, RouteUID = %s",
                  connectionHandle, routeUID);
        return 0;
    }

    bool opening = (routeType % 2) == 1;  // 3, 5, 7, 9 open or control; 4, 6, 8, 10 close
    if (fromServer)
        ret = handleReqFromDOZ(connectionHandle, msg);
    else if (opening)
        ret = handleReqOpenFromCU(connectionHandle, msg, slb);
    else
        ret = handleReqCloseFromCU(connectionHandle, msg, slb);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPRouteManager::handleRouteReq handleCUOperateOpen, nRet = %d, ConnectionHandle = %ld",
                  ret, connectionHandle);
        return ret;
    }
    if (!opening)
        TQP_DEBUG(logger(), "TQPRouteManager::handleRouteReq handle media success, RouteUID = %s, ConnectionHandle = %ld",
                  routeUID, connectionHandle);
    else if (fromServer)
        TQP_DEBUG(logger(), "TQPRouteManager::handleRouteReq route from DOZ success, RouteUID = %s, ConnectionHandle = %ld",
                  routeUID, connectionHandle);
    else
        TQP_DEBUG(logger(), "TQPRouteManager::handleRouteReq route from CU success, RouteUID = %s, ConnectionHandle = %ld",
                  routeUID, connectionHandle);
    return 0;
}

int TQPRouteManager::handleReqOpenFromCU(long connectionHandle, const TQPMessage& msg, TQPSlb& slb)
{
    const TQPRouteExHead& head = routeHead(msg);
    unsigned char routeType = head.getRouteType();
    if (routeType != TQPMessageRouteType_LiveOpen && routeType != TQPMessageRouteType_PlaybackOpen &&
        routeType != TQPMessageRouteType_IAUOpen && routeType != TQPMessageRouteType_VoiceBroadcastOpen)
        return -1;
    TQPNetworkUnitType kind = serverKindOf(routeType);
    std::string serverUID;
    int ret = slb.slbChannel(kind, head.getDeviceUID(), serverUID);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPRouteManager::handleReqOpenFromCU p_objTQPSlb.slbChannel error, SlbServerUType = %d, "
                  "DeviceChannelID = %s, nRet = %d, ConnectionHandle = %ld",
                  static_cast<int>(kind), head.getDeviceUID(), ret, connectionHandle);
        return ret;
    }
    ret = routeSendReq(serverUID, msg);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPRouteManager::handleReqOpenFromCU RouteConnection->sendMessage error, nRet = %d, "
                  "ConnectionHandle = %ld",
                  ret, connectionHandle);
        return ret;
    }
    TQP_DEBUG(logger(), "TQPRouteManager::handleReqOpenFromCU success, ConnectionHandle = %ld", connectionHandle);
    return 0;
}

int TQPRouteManager::handleReqCloseFromCU(long connectionHandle, const TQPMessage& msg, TQPSlb& slb)
{
    const TQPRouteExHead& head = routeHead(msg);
    unsigned char routeType = head.getRouteType();
    if (routeType != TQPMessageRouteType_LiveClose && routeType != TQPMessageRouteType_PlaybackClose &&
        routeType != TQPMessageRouteType_IAUClose && routeType != TQPMessageRouteType_VoiceBroadcastClose)
        return -1;
    std::string serverUID;
    slb.unSlbChannel(serverKindOf(routeType), head.getDeviceUID(), serverUID);
    int ret = routeSendReq(serverUID, msg);
    if (ret != 0)
        TQP_ERROR(logger(),
                  "TQPRouteManager::handleReqCloseFromCU RouteConnection->sendMessage error, nRet = %d, "
                  "ConnectionHandle = %ld",
                  ret, connectionHandle);
    else
        TQP_DEBUG(logger(), "TQPRouteManager::handleReqCloseFromCU success, ConnectionHandle = %ld", connectionHandle);
    return ret;
}

int TQPRouteManager::handleReqFromDOZ(long connectionHandle, const TQPMessage& msg)
{
    const std::string& platUID = routeHead(msg).getPlatUID();
    if (platUID == m_uid)
        return -1;
    int ret = routeSendReq(platUID, msg);
    if (ret != 0)
        TQP_ERROR(logger(),
                  "TQPRouteManager::handleReqOpenFromDOZ RouteConnection->sendMessage error, nRet = %d, "
                  "ConnectionHandle = %ld",
                  ret, connectionHandle);
    else
        TQP_DEBUG(logger(), "TQPRouteManager::handleReqFromDOZ success, ConnectionHandle = %ld", connectionHandle);
    return ret;
}

int TQPRouteManager::routeSendReq(const std::string& dstUID, const TQPMessage& msg)
{
    long handle = 0;
    int ret = findConnectionHandle(dstUID, handle);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPRouteManager::routeSendReq findConnectionHandle error, SlbServerUID = %s, nRet = %d",
                  dstUID, ret);
        return ret;
    }
    int slot = m_manager->getConnectionIndex(handle);
    if (slot < 0)
        return slot;
    TQPConnection* connection = m_manager->getConnectionAt(slot);
    if (!connection || !connection->getSocket())
        return -4;
    TQPMessage copy = forwardCopy(msg);
    unsigned port = static_cast<unsigned>(connection->getSocket()->getNetWorkInfo().localPort);
    ret = addRouteInfo(connection->getUID(), port, copy);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPRouteManager::routeSendReq addRouteInfo error, RouteUID = %s, RoutePort = %d, nRet = %d, "
                  "ConnectionHandle = %ld",
                  connection->getUID(), static_cast<int>(port), ret, handle);
        return ret;
    }
    long sessionHandle = 0;
    if (msg.getTQPMessageHead().getTQPDataHead().getSessionCtrlType() == TQPSessionCtrlType_Open) {
        ret = connection->newSession(sessionHandle, false);
        if (ret != 0) {
            TQP_ERROR(logger(),
                      "TQPRouteManager::routeSendReq RouteConnection->newSession error, nRet = %d, ConnectionHandle = %ld",
                      ret, handle);
            return ret;
        }
    }
    TQP_DEBUG(logger(),
              "TQPRouteManager::routeSendReq new Session, strDstUID = %s, ConnectionHandle = %ld, SessionHandle = %ld",
              dstUID, handle, sessionHandle);
    ret = connection->sendMessage(sessionHandle, copy, false);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPRouteManager::routeSendReq RouteConnection->sendMessage error, nRet = %d, ConnectionHandle = %ld, "
                  "SessionHandle = %ld",
                  ret, handle, sessionHandle);
        return ret;
    }
    TQP_DEBUG(logger(), "TQPRouteManager::routeSendReq success, strDstUID = %s, ConnectionHandle = %ld, SessionHandle = %ld",
              dstUID, handle, sessionHandle);
    return 0;
}

int TQPRouteManager::handleRouteResp(long connectionHandle, const TQPMessage& msg, TQPSlb& slb)
{
    (void)connectionHandle;
    const TQPRouteExHead& head = routeHead(msg);
    unsigned char routeType = head.getRouteType();
    if (routeType < TQPMessageRouteType_LiveOpen || routeType > TQPMessageRouteType_VoiceBroadcastClose)
        return -1;
    if (head.getStateCode() != 0) {
        std::string released;
        slb.unSlbChannel(serverKindOf(routeType), head.getDeviceUID(), released);
    }
    TQPMessage copy = forwardCopy(msg);
    std::string backUID;
    unsigned backPort = 0;
    int ret = backRouteInfo(copy, backUID, backPort);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPRouteManager::handleRouteResp backRouteInfo error, nRet = %d", ret);
        return ret;
    }
    long backHandle = 0;
    ret = findConnectionHandle(backUID, backPort, backHandle);
    if (ret != 0) {
        TQP_ERROR(logger(),
                  "TQPRouteManager::routeSendReq findConnectionHandle error, strBackUID = %s, nBackPort = %d, nRet = %d",
                  backUID, static_cast<int>(backPort), ret);
        return ret;
    }
    int slot = m_manager->getConnectionIndex(backHandle);
    if (slot < 0)
        return slot;
    TQPConnection* connection = m_manager->getConnectionAt(slot);
    if (!connection)
        return -4;
    connection->sendMessage(0, copy, false);
    TQP_DEBUG(logger(), "TQPRouteManager::handleRouteResp success, ConnectionHandle = %ld", backHandle);
    return 0;
}

int TQPRouteManager::addRouteInfo(const std::string& uid, unsigned port, TQPMessage& msg)
{
    if (uid.empty() || port == 0)
        return -1;
    TQPRouteExHead& head = msg.getTQPMessageHead().getTQPRouteExHead();
    head.getTQPRouteInfo().emplace_back(uid, port);
    head.setRouteNum(static_cast<unsigned char>(head.getRouteNum() + 1));
    return 0;
}

int TQPRouteManager::backRouteInfo(TQPMessage& msg, std::string& uid, unsigned& port)
{
    TQPRouteExHead& head = msg.getTQPMessageHead().getTQPRouteExHead();
    auto& routes = head.getTQPRouteInfo();
    if (routes.size() <= 1 || routes.size() != head.getRouteNum())
        return -1;
    routes.pop_back();
    head.setRouteNum(static_cast<unsigned char>(head.getRouteNum() - 1));
    uid = routes.back().getRouteUID();
    port = routes.back().getRoutePort();
    return 0;
}

int TQPRouteManager::findConnectionHandle(const std::string& uid, long& handle)
{
    if (!m_manager)
        return -4;
    OvaroMutex lock(m_manager->getTableLock(), 210);
    for (int slot = 0; slot < ITQPConnectionManager::CONNECTION_SLOTS; ++slot) {
        TQPConnection* connection = m_manager->getConnectionAt(slot);
        if (connection && connection->getUID() == uid) {
            handle = connection->getConnectionHandle();
            return 0;
        }
    }
    return -3;
}

int TQPRouteManager::findConnectionHandle(const std::string& uid, unsigned port, long& handle)
{
    if (!m_manager)
        return -4;
    OvaroMutex lock(m_manager->getTableLock(), 210);
    for (int slot = 0; slot < ITQPConnectionManager::CONNECTION_SLOTS; ++slot) {
        TQPConnection* connection = m_manager->getConnectionAt(slot);
        if (!connection || connection->getUID() != uid || !connection->getSocket())
            continue;
        if (static_cast<unsigned>(connection->getSocket()->getNetWorkInfo().remotePort) == port) {
            handle = connection->getConnectionHandle();
            return 0;
        }
    }
    return -3;
}
