#pragma once
// "get_media_server": which media server delivers a channel's stream, and the
// login to use there. The reply's password is never logged.

#include "OvaroMessage.h"

class OvaroGetMediaServerRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetMediaServerRequestMessage();
    ~OvaroGetMediaServerRequestMessage() override;

    int StreamType = 1; // 1 live, 2 recorded
    int ServerType = -99999;
    std::string CMUID;
    std::string ChannelUID;
    int StreamID = -99999;
    OVARO_MESSAGE_BODY(OvaroGetMediaServerRequestMessage);
};

class OvaroGetMediaServerResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetMediaServerResponseMessage();
    ~OvaroGetMediaServerResponseMessage() override;

    std::string IP;
    int Port = -99999;
    std::string UserName;
    std::string Password;
    std::string P2PUUID;
    std::string ChannelUID;
    OVARO_MESSAGE_BODY(OvaroGetMediaServerResponseMessage);
};
