#pragma once
// "modify_channel": where a channel sits on a map.
#include "OvaroMessage.h"

class OvaroModifyChannelRequestMessage : public OvaroRequestMessage {
public:
    OvaroModifyChannelRequestMessage();
    ~OvaroModifyChannelRequestMessage() override;

    int m_nID;
    std::string m_strName;
    int m_nMapID;
    // Positions and points as "x,y" in decimal.
    std::string m_strPosition;
    std::string m_strPoint1;
    std::string m_strPoint2;
    std::string m_strSite;

    OVARO_MESSAGE_BODY(OvaroModifyChannelRequestMessage);
};

class OvaroModifyChannelResponseMessage : public OvaroResponseMessage {
public:
    OvaroModifyChannelResponseMessage();
    ~OvaroModifyChannelResponseMessage() override;
};
