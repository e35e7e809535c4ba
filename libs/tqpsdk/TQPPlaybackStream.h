#pragma once
// The playback (or download) of one channel's recording on a connection of
// its own, with the player's controls. Every jump advances the handle id that
// the server writes into the frames, and frames of another handle id, still
// under way from before the jump, are dropped.
#include "TQPStreamClient.h"

#include "TQPMessage.h"

#include <atomic>

class TQPClientPlayBack : public ITQPClientStream
{
public:
    TQPClientPlayBack();
    ~TQPClientPlayBack() override;

    // The three times go into the client before open (TQP_PlayBackOpen).
    void setTimes(const std::string& beginTime, const std::string& endTime, const std::string& playRecordTime);
    int open(char* serverIp, int port, char* userName, char* password, std::string channelUid, int streamId,
             int mode, TQPFrameCallback frameCallback, TQPStreamEventCallback eventCallback, void* userData,
             long& streamHandle, long windowId);
    // One control exchange ("Action" 10 to 20); the reply is parsed into
    // response and its "Code" is left to the caller.
    int ctrl(OvaroLiveRequestMessage& request, OvaroLiveResponseMessage& response, bool closeSession) override;
    void close() override;
    int handleMedia(const TQPMessage& message) override;

    int sendPlayBackReqMessage(TQPSessionCtrlType sessionCtrl, TQPMessageRouteType routeType,
                               OvaroLiveRequestMessage& request);
    int recvPlayBackRespMessage(long connection, long session, std::string& replyText, int timeoutMs);

    unsigned short getCurHandleId() const { return m_nCurHandleId.load(); }

private:
    std::string m_strBeginTime;
    std::string m_strEndTime;
    std::string m_strPlayRecTime;
    // Written on the caller's thread, read on the consumer thread.
    std::atomic<unsigned short> m_nCurHandleId{0};
};
