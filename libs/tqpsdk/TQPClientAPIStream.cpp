// The TQP_ functions of the media streams: they take a client of the kind
// from the stream manager, open it, and reach it again by stream handle.
#include "TQPClientAPI.h"

#include "ITQPConnectionManager.h"
#include "OvaroPlayBackMessage.h"
#include "TQPConnectionManageInterface.h"
#include "TQPLiveStream.h"
#include "TQPMessage.h"
#include "TQPPlaybackStream.h"
#include "TQPSDKLog.h"
#include "TQPStreamManager.h"
#include "TQPVoiceBroadcastStream.h"

#include <cstring>

using tqpsdk::log;

int TQP_LiveOpen(char* address, int port, char* userName, char* password, std::string channelUid, int streamId,
                 TQPFrameCallback frameCallback, TQPStreamEventCallback eventCallback, void* userData,
                 long& streamHandle, long windowId)
{
    TQPClientStreamMgr* streams = TQPClientStreamMgr::instance();
    ITQPClientStream* client = streams->getFreeClient(TQPStreamType_Live);
    auto* live = dynamic_cast<TQPClientLive*>(client);
    if (!live) {
        if (client)
            streams->releaseClient(client, TQPStreamType_Live);
        log().error("TQP_LiveOpen no free client find");
        return -3;
    }
    int ret = live->open(address, port, userName, password, channelUid, streamId, frameCallback, eventCallback,
                         userData, streamHandle, windowId);
    if (ret != 0) {
        streams->releaseClient(live, TQPStreamType_Live);
        TQP_ERROR(log(), "TQP_LiveOpen liveOpen failed, nRet = %?d", ret);
    }
    return ret;
}

int TQP_LiveClose(long streamHandle, bool)
{
    return TQPClientStreamMgr::instance()->close(streamHandle);
}

int TQP_TalkOpen(long streamHandle, int audioEncodeType)
{
    return TQPClientStreamMgr::instance()->talkOpen(streamHandle, audioEncodeType);
}

int TQP_TalkClose(long streamHandle, bool)
{
    return TQPClientStreamMgr::instance()->talkClose(streamHandle);
}

int TQP_SendMediaData(long loginHandle, const ST_SDKAVFrameInfo& frame)
{
    if (!frame.pszData || frame.nLength == 0) {
        log().error("TQP_SendMediaData failed, bad parameter");
        return -1;
    }
    ITQPConnectionManager* table = TQPConnectionManageInterface::getInterface()->getCommandManager();
    if (!table)
        return -4;
    TQPMessage message;
    TQPDataHead& head = message.getTQPMessageHead().getTQPDataHead();
    head.setBeginMark(TQP_BEGIN_MARK);
    head.setMessageType(TQPMessageType_Media);
    head.setSessionCtrlType(TQPSessionCtrlType_None);
    head.setCSeq(static_cast<unsigned>(frame.nSequenceID));
    head.setSessionID(0);
    head.setExternHeadMark(0);
    head.setLen(frame.nLength);
    head.setFinishnMark(TQP_FINISH_MARK);
    TQPMediaHead& media = message.getTQPMessageHead().getTQPMediaHead();
    media.setStreamFormat(static_cast<unsigned char>(frame.nStreamFormat));
    media.setChannelID(static_cast<unsigned char>(frame.nChannelID));
    media.setStreamID(static_cast<unsigned char>(frame.nStreamID));
    media.setESStreamType(static_cast<unsigned char>(frame.nESStreamType));
    media.setEncodeType(static_cast<unsigned char>(frame.nEncodeType));
    media.setFrameType(static_cast<unsigned char>(frame.nFrameType));
    media.setFrameRate(static_cast<unsigned char>(frame.nFrameRate));
    media.setSequenceID(static_cast<unsigned>(frame.nSequenceID));
    media.setTimeStamp(frame.nTimeStamp);
    media.setVideoWidth(static_cast<unsigned short>(frame.nVideoWidth));
    media.setVideoHeight(static_cast<unsigned short>(frame.nVideoHeight));
    media.setDeviceID(std::string(frame.szDeviceID, strnlen(frame.szDeviceID, 32)));
    message.setPayloadData(frame.pszData, frame.nLength);
    int ret = table->sendMessage(loginHandle, 0, message);
    if (ret != 0)
        TQP_ERROR(log(), "TQP_SendMediaData sendMessage failed, nRet = %?d, ConnectionHandle = %ld", ret, loginHandle);
    return ret;
}

int TQP_PlayBackOpen(char* address, int port, char* userName, char* password, std::string channelUid, int streamId,
                     int mode, TQPFrameCallback frameCallback, TQPStreamEventCallback eventCallback,
                     std::string beginTime, std::string endTime, std::string playRecordTime, void* userData,
                     long& streamHandle, long windowId)
{
    TQPClientStreamMgr* streams = TQPClientStreamMgr::instance();
    ITQPClientStream* client = streams->getFreeClient(TQPStreamType_PlayBack);
    auto* playback = dynamic_cast<TQPClientPlayBack*>(client);
    if (!playback) {
        if (client)
            streams->releaseClient(client, TQPStreamType_PlayBack);
        log().error("TQP_PlayBackOpen no free client find");
        return -3;
    }
    playback->setTimes(beginTime, endTime, playRecordTime);
    int ret = playback->open(address, port, userName, password, channelUid, streamId, mode, frameCallback,
                             eventCallback, userData, streamHandle, windowId);
    if (ret != 0) {
        streams->releaseClient(playback, TQPStreamType_PlayBack);
        TQP_ERROR(log(), "TQP_PlayBackOpen playBackOpen failed, nRet = %?d", ret);
    }
    return ret;
}

int TQP_PlayBackCtrl(long streamHandle, OvaroPlayBackRequestMessage& request, OvaroPlayBackResponseMessage& response)
{
    return TQPClientStreamMgr::instance()->ctrl(streamHandle, request, response, false);
}

int TQP_PlayBackClose(long streamHandle, bool)
{
    return TQPClientStreamMgr::instance()->close(streamHandle);
}

int TQP_VoiceBrocastOpen(char* address, int port, char* userName, char* password,
                         std::vector<TQPSpeakDeviceInfo> speakers, int audioEncodeType, TQPFrameCallback frameCallback,
                         TQPStreamEventCallback eventCallback, void* userData, long& streamHandle)
{
    TQPClientStreamMgr* streams = TQPClientStreamMgr::instance();
    ITQPClientStream* client = streams->getFreeClient(TQPStreamType_VoiceBroadcast);
    auto* broadcast = dynamic_cast<TQPClientVoiceBroadcast*>(client);
    if (!broadcast) {
        if (client)
            streams->releaseClient(client, TQPStreamType_VoiceBroadcast);
        log().error("TQP_VoiceBrocastOpen no free client find");
        return -3;
    }
    int ret = broadcast->open(address, port, userName, password, speakers, audioEncodeType, frameCallback,
                              eventCallback, userData, streamHandle);
    if (ret != 0) {
        streams->releaseClient(broadcast, TQPStreamType_VoiceBroadcast);
        TQP_ERROR(log(), "TQP_VoiceBrocastOpen  failed, nRet = %?d", ret);
    }
    return ret;
}

int TQP_VoiceBrocastClose(long streamHandle)
{
    return TQPClientStreamMgr::instance()->close(streamHandle);
}
