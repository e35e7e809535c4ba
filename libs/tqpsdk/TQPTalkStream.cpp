// Talk, the two-way audio of a live stream: its own request on the live
// stream's session.
#include "TQPLiveStream.h"

#include "OvaroTalkMessage.h"
#include "TQPSDKLog.h"

using tqpsdk::log;

int TQPClientLive::talkOpen(int audioEncodeType)
{
    OvaroTalkRequestMessage request;
    request.Action = 0;
    request.Type = 0;
    request.StreamFormat = 1;
    request.ESStreamType = 2;
    request.AudioEncodeType = audioEncodeType;
    int ret = talkCtrl(request, false);
    if (ret != 0)
        TQP_ERROR(log(), "TQPClientLive::talkOpen talkCtrl error, nRet = %d\n", ret);
    return ret;
}

void TQPClientLive::talkClose()
{
    if (m_hConnectionHandle.load() == 0 || m_hSessionHandle.load() == 0)
        return;
    OvaroTalkRequestMessage request;
    request.Action = 1;
    request.Type = 4;
    request.StreamFormat = 1;
    request.ESStreamType = 2;
    int ret = talkCtrl(request, false);
    if (ret != 0)
        TQP_ERROR(log(), "talkCtrl logout error, nRet = %d\n", ret);
    TQP_DEBUG(log(), "TQPClientLive::TalkClose success! loginHandle = %ld", m_hConnectionHandle.load());
}

int TQPClientLive::talkCtrl(OvaroTalkRequestMessage& request, bool closeSession)
{
    const long connection = m_hConnectionHandle.load();
    const long session = m_hSessionHandle.load();
    if (connection == 0 || session == 0)
        return -1;
    TQPSessionCtrlType sessionCtrl;
    TQPMessageRouteType routeType;
    if (!routeOf(request.Action, closeSession, sessionCtrl, routeType))
        return -1;
    int ret = sendTalkReqMessage(sessionCtrl, routeType, request);
    if (ret != 0)
        return ret;
    std::string text;
    ret = recvTalkRespMessage(connection, session, text, REPLY_TIMEOUT_MS);
    if (ret != 0)
        return ret;
    OvaroTalkResponseMessage reply;
    ret = OvaroMessage::toObject(text, reply, false);
    if (ret != 0)
        return ret;
    return reply.getCode();
}

int TQPClientLive::sendTalkReqMessage(TQPSessionCtrlType sessionCtrl, TQPMessageRouteType routeType,
                                      OvaroTalkRequestMessage& request)
{
    // Talk goes with empty device and platform UIDs in its route head.
    return sendStreamRequest(static_cast<unsigned char>(sessionCtrl), static_cast<unsigned char>(routeType), request,
                             std::string(), std::string());
}

int TQPClientLive::recvTalkRespMessage(long connection, long session, std::string& replyText, int timeoutMs)
{
    return recvStreamReply(connection, session, replyText, timeoutMs,
                           "TQPClientLive::recvTalkRespMessage failed, use %d ms");
}
