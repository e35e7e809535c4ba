#pragma once
// The voice broadcast to a set of network speakers through a server, on a
// connection of its own: the start request names the speaker channels, the
// reply's channel states go to the frame callback, and the audio itself goes
// out with TQP_SendMediaData on the broadcast's handle.
#include "TQPStreamClient.h"

#include "TQPMessage.h"

#include <atomic>
#include <vector>

class OvaroVoiceBroadcastRequestMessage;
class OvaroVoiceBroadcastResponseMessage;

class TQPClientVoiceBroadcast : public ITQPClientStream
{
public:
    TQPClientVoiceBroadcast();
    ~TQPClientVoiceBroadcast() override;

    // 0 with the handle; -1 when the login fails, the connection manager's
    // code when no session opens, the start exchange's code, or the start
    // reply's non-zero "Code" (the broadcast was refused).
    int open(char* address, int port, char* userName, char* password, std::vector<TQPSpeakDeviceInfo> speakers,
             int audioEncodeType, TQPFrameCallback frameCallback, TQPStreamEventCallback eventCallback,
             void* userData, long& streamHandle);
    // "Action" 4 (start) or 5 (stop) and its reply, which the caller deletes.
    int ctrl(OvaroVoiceBroadcastRequestMessage& request, OvaroVoiceBroadcastResponseMessage*& reply,
             bool closeSession);
    void close() override;
    int handleMedia(const TQPMessage& message) override;

    // A channel UID is a device UID, one separator and three digits: 0 for
    // channels 1 to 999, -1 otherwise, -2 (nothing written) for a text that
    // is not 5 to 64 characters long.
    static int parseChannelUID(const std::string& channelUid, std::string& deviceUid, int& channel);
    // The state record of one reply entry, as the frame callback gets it.
    static void fillChannelState(const std::string& channelUid, int status, ST_SDKAVFrameInfo& frame);

    int sendReqMessage(TQPSessionCtrlType sessionCtrl, TQPMessageRouteType routeType,
                       OvaroVoiceBroadcastRequestMessage& request);
    int recvRespMessage(long connection, long session, std::string& replyText, int timeoutMs);

private:
    // Frames with this handle id are delivered; always 0.
    std::atomic<unsigned short> m_nCurHandleId{0};
};
