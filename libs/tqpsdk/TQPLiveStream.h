#pragma once
// The live stream of one channel on a connection of its own to the media
// server, with two-way audio (talk) started and stopped on the same session.
#include "TQPStreamClient.h"

#include "TQPMessage.h"

class OvaroTalkRequestMessage;

class TQPClientLive : public ITQPClientStream
{
public:
    TQPClientLive();
    ~TQPClientLive() override;

    // Logs in, opens the stream session, registers the callbacks and starts
    // the stream; 0 with the stream handle, else the failing code (the
    // client is then logged out and unregistered).
    int open(char* serverIp, int port, char* userName, char* password, std::string channelUid, int streamId,
             TQPFrameCallback frameCallback, TQPStreamEventCallback eventCallback, void* userData,
             long& streamHandle, long windowId);
    // One live request and its reply: the reply's "Code", or a failure code.
    int liveCtrl(OvaroLiveRequestMessage& request, bool closeSession);
    int talkOpen(int audioEncodeType) override;
    void talkClose() override;
    int talkCtrl(OvaroTalkRequestMessage& request, bool closeSession);
    void close() override;

    int sendLiveReqMessage(TQPSessionCtrlType sessionCtrl, TQPMessageRouteType routeType,
                           OvaroLiveRequestMessage& request);
    int recvLiveRespMessage(long connection, long session, std::string& replyText, int timeoutMs);
    int sendTalkReqMessage(TQPSessionCtrlType sessionCtrl, TQPMessageRouteType routeType,
                           OvaroTalkRequestMessage& request);
    int recvTalkRespMessage(long connection, long session, std::string& replyText, int timeoutMs);

private:
    // Session control and route type of a live or talk "Action"; false for
    // an action outside 0 to 3.
    bool routeOf(int action, bool closeSession, TQPSessionCtrlType& sessionCtrl, TQPMessageRouteType& routeType);
};
