#include "TQPPlaybackStream.h"

#include "ITQPConnectionManager.h"
#include "OvaroPlayBackMessage.h"
#include "TQPClientLogin.h"
#include "TQPConnectionManageInterface.h"
#include "TQPSDKLog.h"

using tqpsdk::log;

TQPClientPlayBack::TQPClientPlayBack() : ITQPClientStream(TQPStreamType_PlayBack) {}

TQPClientPlayBack::~TQPClientPlayBack() = default;

void TQPClientPlayBack::setTimes(const std::string& beginTime, const std::string& endTime,
                                 const std::string& playRecordTime)
{
    m_strBeginTime = beginTime;
    m_strEndTime = endTime;
    m_strPlayRecTime = playRecordTime;
}

int TQPClientPlayBack::open(char* serverIp, int port, char* userName, char* password, std::string channelUid,
                            int streamId, int mode, TQPFrameCallback frameCallback,
                            TQPStreamEventCallback eventCallback, void* userData, long& streamHandle, long windowId)
{
    const std::string address = serverIp ? serverIp : "";
    long connection = 0;
    long userId = 0;
    std::string serverUid;
    TQPClientLogin login;
    int ret = login.login(serverIp, port, userName, password, connection, userId, serverUid, 0, "TQP_Login");
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientPlayBack::playBackOpen login[%s:%?d] failed! %?d", address, port, ret);
        return ret;
    }
    if (connection == 0) {
        TQP_ERROR(log(), "TQPClientPlayBack::playBackOpen login[%s:%?d] failed! loginHandle == 0", address, port);
        return -1;
    }
    ITQPConnectionManager* table = TQPConnectionManageInterface::getInterface()->getCommandManager();
    long session = 0;
    ret = table ? table->newSession(connection, session, true) : -4;
    if (ret != 0) {
        TQPClientLogin().logout(userName, connection, false);
        return ret;
    }
    TQP_DEBUG(log(), "TQPClientPlayBack::playBackOpen newSession, ConnectionHandle = %ld, SessionHandle = %?d",
              connection, session);
    m_hSessionHandle = session;
    m_strUserName = userName ? userName : "";
    m_hConnectionHandle = connection;
    streamHandle = connection;
    m_strChannelUID = channelUid;
    m_nStreamId = streamId;
    registStreamClient(frameCallback, eventCallback, userData);

    OvaroPlayBackRequestMessage request;
    request.Action = 10;
    request.Type = 0;
    request.ChannelUID = channelUid;
    request.StreamID = streamId;
    request.StreamFormat = 1;
    request.ESStreamType = 1;
    request.WinId = windowId;
    request.Mode = mode;
    request.BeginTime = m_strBeginTime;
    request.EndTime = m_strEndTime;
    request.PlayRecTime = m_strPlayRecTime;
    request.Speed = 3;
    OvaroPlayBackResponseMessage response;
    ret = ctrl(request, response, false);
    if (ret != 0) {
        TQP_ERROR(log(), "playBackCtrl error, nRet = %d", ret);
        unRegistStreamClient();
        TQPClientLogin().logout(&m_strUserName[0], connection, false);
        return ret;
    }
    if (response.getCode() != 0) {
        TQP_ERROR(log(), "PlayBackOpenRequest error, ResultCode = %d", response.getCode());
        unRegistStreamClient();
        TQPClientLogin().logout(&m_strUserName[0], connection, false);
        return response.getCode();
    }
    TQP_DEBUG(log(), "TQPClientPlayBack::playBackOpen success! loginHandle = %ld", connection);
    return 0;
}

int TQPClientPlayBack::ctrl(OvaroLiveRequestMessage& request, OvaroLiveResponseMessage& response, bool closeSession)
{
    const long connection = m_hConnectionHandle.load();
    const long session = m_hSessionHandle.load();
    const int action = request.Action;
    if (connection == 0 || session == 0 || action < 10 || action > 20)
        return -1;
    TQPSessionCtrlType sessionCtrl = TQPSessionCtrlType_Within;
    TQPMessageRouteType routeType = TQPMessageRouteType_PlaybackOpen;
    switch (action) {
    case 10:
        sessionCtrl = m_nCMUSessionID.load() == 0 ? TQPSessionCtrlType_Open : TQPSessionCtrlType_Within;
        m_nCurHandleId = 0;
        break;
    case 11:
        sessionCtrl = closeSession ? TQPSessionCtrlType_Close : TQPSessionCtrlType_Within;
        routeType = TQPMessageRouteType_PlaybackClose;
        m_nCurHandleId = 0;
        break;
    case 14:
    case 15:
    case 19:
    case 20:
        // Before the request leaves, so frames of the old place that arrive
        // meanwhile are already dropped.
        m_nCurHandleId = static_cast<unsigned short>(m_nCurHandleId.load() + 1);
        break;
    default:
        break;
    }
    const int handleId = m_nCurHandleId.load();
    TQP_ERROR(log(), "TQPClientPlayBack::ctrl type[%?d] m_nCurHandleId[%?d]", action, handleId);
    request.HandleId = handleId;
    int ret = sendPlayBackReqMessage(sessionCtrl, routeType, request);
    if (ret != 0)
        return ret;
    std::string text;
    ret = recvPlayBackRespMessage(connection, session, text, REPLY_TIMEOUT_MS);
    if (ret != 0)
        return ret;
    return OvaroMessage::toObject(text, response, false);
}

int TQPClientPlayBack::sendPlayBackReqMessage(TQPSessionCtrlType sessionCtrl, TQPMessageRouteType routeType,
                                              OvaroLiveRequestMessage& request)
{
    return sendStreamRequest(static_cast<unsigned char>(sessionCtrl), static_cast<unsigned char>(routeType), request,
                             request.ChannelUID, request.CMUID);
}

int TQPClientPlayBack::recvPlayBackRespMessage(long connection, long session, std::string& replyText, int timeoutMs)
{
    return recvStreamReply(connection, session, replyText, timeoutMs,
                           "TQPClientLive::recvLiveRespMessage failed, use %d ms");
}

int TQPClientPlayBack::handleMedia(const TQPMessage& message)
{
    return handleMediaOfHandle(message, m_nCurHandleId.load(),
                               "TQPClientPlayBack::handleMedia drop cached frame m_nCurHandleId[%?d] != frameHandleId[%?d]");
}

void TQPClientPlayBack::close()
{
    const long connection = m_hConnectionHandle.load();
    const long session = m_hSessionHandle.load();
    if (connection == 0 || session == 0)
        return;
    OvaroPlayBackRequestMessage request;
    request.Action = 11;
    request.Type = 0;
    request.ChannelUID = m_strChannelUID;
    request.StreamID = m_nStreamId;
    request.StreamFormat = 1;
    request.ESStreamType = 1;
    request.Mode = 0;
    request.Speed = 3;
    OvaroPlayBackResponseMessage response;
    int ret = ctrl(request, response, false);
    if (ret != 0)
        TQP_ERROR(log(), "playBackCtrl logout error, nRet = %d\n", ret);
    else if (response.getCode() != 0)
        TQP_ERROR(log(), "PlayBackCloseRequest error, ResultCode = %d\n", response.getCode());
    if (ITQPConnectionManager* table = TQPConnectionManageInterface::getInterface()->getCommandManager())
        table->delSession(connection, session);
    TQP_DEBUG(log(), "TQPClientPlayBack::playBackClose delSession, ConnectionHandle = %ld, SessionHandle = %?d",
              connection, session);
    std::string user = m_strUserName;
    TQPClientLogin().logout(&user[0], connection, false);
    unRegistStreamClient();
    TQP_DEBUG(log(), "TQPClientPlayBack::playBackClose success! loginHandle = %ld", connection);
}
