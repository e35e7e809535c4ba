#pragma once
// "talk": start and stop of two-way audio inside an open live stream's session.

#include "OvaroMessage.h"

class OvaroTalkRequestMessage : public OvaroRequestMessage {
public:
    OvaroTalkRequestMessage();
    ~OvaroTalkRequestMessage() override;

    int Action = -99999;
    int Type = -99999;
    std::string CMUID;
    std::string ChannelUID;
    int StreamFormat = -99999;
    int ESStreamType = -99999;
    int AudioEncodeType = -99999;
    int Rank = -99999;
    OVARO_MESSAGE_BODY(OvaroTalkRequestMessage);
};

// The reply is its "Code" alone.
class OvaroTalkResponseMessage : public OvaroResponseMessage {
public:
    OvaroTalkResponseMessage();
    ~OvaroTalkResponseMessage() override;
};
