#include "TQPVoiceBroadcastStream.h"

#include "ITQPConnectionManager.h"
#include "OvaroVoiceBroadcastMessage.h"
#include "TQPClientLogin.h"
#include "TQPConnectionManageInterface.h"
#include "TQPSDKLog.h"

#include <cstdlib>
#include <cstring>
#include <memory>

using tqpsdk::log;

TQPClientVoiceBroadcast::TQPClientVoiceBroadcast() : ITQPClientStream(TQPStreamType_VoiceBroadcast) {}

TQPClientVoiceBroadcast::~TQPClientVoiceBroadcast() = default;

int TQPClientVoiceBroadcast::parseChannelUID(const std::string& channelUid, std::string& deviceUid, int& channel)
{
    const size_t length = channelUid.size();
    if (length < 5 || length > 64)
        return -2;
    std::string device = channelUid.substr(0, length - 4);
    device = device.substr(0, std::strlen(device.c_str()));
    deviceUid = device;
    channel = std::atoi(channelUid.substr(length - 3).c_str());
    return channel >= 1 && channel <= 999 ? 0 : -1;
}

void TQPClientVoiceBroadcast::fillChannelState(const std::string& channelUid, int status, ST_SDKAVFrameInfo& frame)
{
    frame = ST_SDKAVFrameInfo();
    std::string device;
    int channel = 0;
    parseChannelUID(channelUid, device, channel);
    frame.nChannelID = channel;
    frame.nSequenceID = status;
    std::strncpy(frame.szDeviceID, device.c_str(), 32);
    frame.szDeviceID[32] = '\0';
}

int TQPClientVoiceBroadcast::open(char* address, int port, char* userName, char* password,
                                  std::vector<TQPSpeakDeviceInfo> speakers, int audioEncodeType,
                                  TQPFrameCallback frameCallback, TQPStreamEventCallback eventCallback, void* userData,
                                  long& streamHandle)
{
    const std::string server = address ? address : "";
    long connection = 0;
    long userId = 0;
    std::string serverUid;
    TQPClientLogin login;
    int ret = login.login(address, port, userName, password, connection, userId, serverUid, 0, "TQP_Login");
    if (ret != 0) {
        TQP_ERROR(log(), "TQPClientVoiceBroadcast::playBackOpen login[%s:%?d] failed! %?d", server, port, ret);
        return -1;
    }
    if (connection == 0) {
        TQP_ERROR(log(), "TQPClientVoiceBroadcast::playBackOpen login[%s:%?d] failed! loginHandle == 0", server, port);
        return -1;
    }
    ITQPConnectionManager* table = TQPConnectionManageInterface::getInterface()->getCommandManager();
    long session = 0;
    ret = table ? table->newSession(connection, session, true) : -4;
    if (ret != 0) {
        TQPClientLogin().logout(userName, connection, false);
        return ret;
    }
    m_hSessionHandle = session;
    TQP_DEBUG(log(), "TQPClientVoiceBroadcast::playBackOpen newSession, ConnectionHandle = %ld, SessionHandle = %?d",
              connection, session);
    m_strUserName = userName ? userName : "";
    m_hConnectionHandle = connection;
    streamHandle = connection;
    registStreamClient(frameCallback, eventCallback, userData);

    OvaroVoiceBroadcastRequestMessage request;
    request.Action = 4;
    request.Rank = 1;
    request.AudioEncodeType = audioEncodeType;
    for (const auto& speaker : speakers) {
        ST_MSG1VoiceBroadcast entry;
        entry.ChannelUID = speaker.strChannelUID;
        entry.AudioWorkModel = speaker.nAudioWorkMode;
        request.VoiceBroadcastList.push_back(entry);
    }
    OvaroVoiceBroadcastResponseMessage* raw = nullptr;
    ret = ctrl(request, raw, false);
    std::unique_ptr<OvaroVoiceBroadcastResponseMessage> reply(raw);
    // A start that the server refuses is a failure like one that never got
    // an answer: the speakers are not playing.
    if (ret == 0 && reply && reply->getCode() != 0) {
        TQP_ERROR(log(), "TQPClientVoiceBroadcast::playBackOpen start refused, Code = %d", reply->getCode());
        ret = reply->getCode();
    }
    if (ret != 0) {
        unRegistStreamClient();
        TQPClientLogin().logout(&m_strUserName[0], connection, false);
        return ret;
    }
    if (frameCallback && reply) {
        for (const auto& entry : reply->VoiceBroadcastList) {
            ST_SDKAVFrameInfo state;
            fillChannelState(entry.ChannelUID, entry.ChannelStatus, state);
            frameCallback(connection, &state, userData);
        }
    }
    TQP_DEBUG(log(), "TQPClientVoiceBroadcast::playBackOpen success! loginHandle = %ld", connection);
    return 0;
}

int TQPClientVoiceBroadcast::ctrl(OvaroVoiceBroadcastRequestMessage& request,
                                  OvaroVoiceBroadcastResponseMessage*& reply, bool closeSession)
{
    const long connection = m_hConnectionHandle.load();
    const long session = m_hSessionHandle.load();
    if (connection == 0 || session == 0)
        return -1;
    TQPSessionCtrlType sessionCtrl;
    TQPMessageRouteType routeType;
    if (request.Action == 4) {
        routeType = TQPMessageRouteType_VoiceBroadcastOpen;
        sessionCtrl = m_nCMUSessionID.load() == 0 ? TQPSessionCtrlType_Open : TQPSessionCtrlType_Within;
    } else if (request.Action == 5) {
        routeType = TQPMessageRouteType_VoiceBroadcastClose;
        sessionCtrl = closeSession ? TQPSessionCtrlType_Close : TQPSessionCtrlType_Within;
    } else {
        return -1;
    }
    m_nCurHandleId = 0;
    TQP_CRITICAL(log(), "TQPClientVoiceBroadcast::ctrl type[%?d] m_nCurHandleId[%?d]", static_cast<int>(request.Action),
                 static_cast<int>(m_nCurHandleId.load()));
    int ret = sendReqMessage(sessionCtrl, routeType, request);
    if (ret != 0)
        return ret;
    std::string text;
    ret = recvRespMessage(connection, session, text, REPLY_TIMEOUT_MS);
    if (ret != 0)
        return ret;
    // Read into the reply class itself: a reply naming another command is
    // refused (-1102) instead of being taken for the broadcast's.
    auto answer = std::make_unique<OvaroVoiceBroadcastResponseMessage>();
    ret = OvaroMessage::toObject(text, *answer, false);
    if (ret != 0)
        return ret;
    reply = answer.release();
    return 0;
}

int TQPClientVoiceBroadcast::sendReqMessage(TQPSessionCtrlType sessionCtrl, TQPMessageRouteType routeType,
                                            OvaroVoiceBroadcastRequestMessage& request)
{
    return sendStreamRequest(static_cast<unsigned char>(sessionCtrl), static_cast<unsigned char>(routeType), request, "1",
                             "1");
}

int TQPClientVoiceBroadcast::recvRespMessage(long connection, long session, std::string& replyText, int timeoutMs)
{
    return recvStreamReply(connection, session, replyText, timeoutMs,
                           "TQPClientVoiceBroadcast::recvRespMessage failed, use %d ms");
}

int TQPClientVoiceBroadcast::handleMedia(const TQPMessage& message)
{
    return handleMediaOfHandle(
        message, m_nCurHandleId.load(),
        "TQPClientVoiceBroadcast::handleMedia drop cached frame m_nCurHandleId[%?d] != frameHandleId[%?d]");
}

void TQPClientVoiceBroadcast::close()
{
    const long connection = m_hConnectionHandle.load();
    const long session = m_hSessionHandle.load();
    if (connection == 0 || session == 0)
        return;
    OvaroVoiceBroadcastRequestMessage request;
    request.Action = 5;
    OvaroVoiceBroadcastResponseMessage* raw = nullptr;
    int ret = ctrl(request, raw, false);
    std::unique_ptr<OvaroVoiceBroadcastResponseMessage> reply(raw);
    if (ret != 0)
        TQP_ERROR(log(), "VoiceBroadcast logout error, nRet = %d\n", ret);
    if (ITQPConnectionManager* table = TQPConnectionManageInterface::getInterface()->getCommandManager())
        table->delSession(connection, session);
    TQP_DEBUG(log(), "TQPClientVoiceBroadcast::Close delSession, ConnectionHandle = %ld, SessionHandle = %ld",
              connection, session);
    std::string user = m_strUserName;
    TQPClientLogin().logout(&user[0], connection, false);
    unRegistStreamClient();
    TQP_DEBUG(log(), "TQPClientVoiceBroadcast::playBackClose success! loginHandle = %ld", connection);
}
