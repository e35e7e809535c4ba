#include "TQPLiveStream.h"

#include "ITQPConnectionManager.h"
#include "OvaroLiveRequestMessage.h"
#include "TQPClientLogin.h"
#include "TQPConnectionManageInterface.h"
#include "TQPSDKLog.h"

using tqpsdk::log;

TQPClientLive::TQPClientLive() : ITQPClientStream(TQPStreamType_Live) {}

TQPClientLive::~TQPClientLive() = default;

bool TQPClientLive::routeOf(int action, bool closeSession, TQPSessionCtrlType& sessionCtrl,
                            TQPMessageRouteType& routeType)
{
    switch (action) {
    case 0:
        sessionCtrl = m_nCMUSessionID.load() == 0 ? TQPSessionCtrlType_Open : TQPSessionCtrlType_Within;
        routeType = TQPMessageRouteType_LiveOpen;
        return true;
    case 1:
        sessionCtrl = closeSession ? TQPSessionCtrlType_Close : TQPSessionCtrlType_Within;
        routeType = TQPMessageRouteType_LiveClose;
        return true;
    case 2:
    case 3:
        sessionCtrl = TQPSessionCtrlType_Within;
        routeType = TQPMessageRouteType_LiveOpen;
        return true;
    default:
        return false;
    }
}

int TQPClientLive::open(char* serverIp, int port, char* userName, char* password, std::string channelUid,
                        int streamId, TQPFrameCallback frameCallback, TQPStreamEventCallback eventCallback,
                        void* userData, long& streamHandle, long windowId)
{
    long connection = 0;
    long userId = 0;
    std::string serverUid;
    TQPClientLogin login;
    int ret = login.login(serverIp, port, userName, password, connection, userId, serverUid, 0, "TQP_Login");
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLive::liveOpen login failed! nRet = %d", ret);
        return ret;
    }
    if (connection == 0) {
        log().error("TQPClientLive::liveOpen login failed! loginHandle == 0");
        return -1;
    }
    ITQPConnectionManager* table = TQPConnectionManageInterface::getInterface()->getCommandManager();
    long session = 0;
    ret = table ? table->newSession(connection, session, true) : -4;
    if (ret != 0) {
        TQPClientLogin().logout(userName, connection, true);
        return ret;
    }
    TQP_DEBUG(log(), "TQPClientLive::open newSession, ConnectionHandle = %ld, SessionHandle = %ld", connection, session);
    m_hSessionHandle = session;
    m_strUserName = userName ? userName : "";
    m_hConnectionHandle = connection;
    streamHandle = connection;
    m_strChannelUID = channelUid;
    m_nStreamId = streamId;
    registStreamClient(frameCallback, eventCallback, userData);

    OvaroLiveRequestMessage request;
    request.Action = 0;
    request.Type = 4;
    request.ChannelUID = channelUid;
    request.StreamID = streamId;
    request.StreamFormat = 1;
    request.ESStreamType = 1;
    request.WinId = windowId;
    ret = liveCtrl(request, false);
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientLive::open liveCtrl error, nRet = %d, ConnectionHandle = %ld, SessionHandle = %ld",
                  ret, connection, session);
        unRegistStreamClient();
        TQPClientLogin().logout(&m_strUserName[0], connection, true);
        return ret;
    }
    TQP_DEBUG(log(), "TQPClientLive::liveOpen success! loginHandle = %?d, nWindowId = %?d m_hStreamHandle = %ld",
              connection, windowId, session);
    return 0;
}

int TQPClientLive::liveCtrl(OvaroLiveRequestMessage& request, bool closeSession)
{
    const long connection = m_hConnectionHandle.load();
    const long session = m_hSessionHandle.load();
    if (connection == 0 || session == 0)
        return -1;
    TQPSessionCtrlType sessionCtrl;
    TQPMessageRouteType routeType;
    if (!routeOf(request.Action, closeSession, sessionCtrl, routeType))
        return -1;
    int ret = sendLiveReqMessage(sessionCtrl, routeType, request);
    if (ret != 0)
        return ret;
    std::string text;
    ret = recvLiveRespMessage(connection, session, text, REPLY_TIMEOUT_MS);
    if (ret != 0)
        return ret;
    OvaroLiveResponseMessage reply;
    ret = OvaroMessage::toObject(text, reply, false);
    if (ret != 0)
        return ret;
    return reply.getCode();
}

int TQPClientLive::sendLiveReqMessage(TQPSessionCtrlType sessionCtrl, TQPMessageRouteType routeType,
                                      OvaroLiveRequestMessage& request)
{
    return sendStreamRequest(static_cast<unsigned char>(sessionCtrl), static_cast<unsigned char>(routeType), request,
                             request.ChannelUID, request.CMUID);
}

int TQPClientLive::recvLiveRespMessage(long connection, long session, std::string& replyText, int timeoutMs)
{
    return recvStreamReply(connection, session, replyText, timeoutMs,
                           "TQPClientLive::recvLiveRespMessage failed, use %d ms");
}

void TQPClientLive::close()
{
    const long connection = m_hConnectionHandle.load();
    const long session = m_hSessionHandle.load();
    if (connection == 0 || session == 0) {
        TQP_ERROR(log(), "TQPClientLive::close error, LoginHandle = %ld, StreamHandle = %ld", connection, session);
        return;
    }
    OvaroLiveRequestMessage request;
    request.Action = 1;
    request.Type = 4;
    request.ChannelUID = m_strChannelUID;
    request.StreamID = m_nStreamId;
    request.StreamFormat = 1;
    request.ESStreamType = 1;
    int ret = liveCtrl(request, false);
    if (ret != 0)
        TQP_ERROR(log(), "TQPClientLive::close liveCtrl, nRet = %d, m_hLoginHandle = %ld, m_hStreamHandle = %ld", ret,
                  connection, session);
    if (ITQPConnectionManager* table = TQPConnectionManageInterface::getInterface()->getCommandManager())
        table->delSession(connection, session);
    TQP_DEBUG(log(), "TQPClientLive::liveClose delSession, ConnectionHandle = %ld, SessionHandle = %ld", connection,
              session);
    std::string user = m_strUserName;
    TQPClientLogin().logout(&user[0], connection, true);
    unRegistStreamClient();
    TQP_DEBUG(log(), "TQPClientLive::liveClose success! loginHandle = %ld, m_hStreamHandle= %ld", connection, session);
}
