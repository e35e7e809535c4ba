#pragma once
// "modify_channel_name": a channel's new name.
#include "OvaroMessage.h"

class OvaroModifyChannelNameRequestMessage : public OvaroRequestMessage {
public:
    OvaroModifyChannelNameRequestMessage();
    ~OvaroModifyChannelNameRequestMessage() override;

    int m_nChannelDMID;
    std::string m_strChannelName;

    OVARO_MESSAGE_BODY(OvaroModifyChannelNameRequestMessage);
};

class OvaroModifyChannelNameResponseMessage : public OvaroResponseMessage {
public:
    OvaroModifyChannelNameResponseMessage();
    ~OvaroModifyChannelNameResponseMessage() override;
};
