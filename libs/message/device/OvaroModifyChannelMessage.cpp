#include "OvaroModifyChannelMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;

OvaroModifyChannelRequestMessage::OvaroModifyChannelRequestMessage() : m_nID(-99999), m_nMapID(-99999)
{
    m_strCmd = "modify_channel";
}

OvaroModifyChannelRequestMessage::~OvaroModifyChannelRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroModifyChannelRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("ID", m_nID, Req),
        OVARO_KEY("Name", m_strName, Req),
        OVARO_KEY("MapID", m_nMapID, Req),
        OVARO_KEY("Position", m_strPosition, Req),
        OVARO_KEY("Point1", m_strPoint1, Req),
        OVARO_KEY("Point2", m_strPoint2, Req),
        OVARO_KEY("Site", m_strSite, Req)))

OvaroModifyChannelResponseMessage::OvaroModifyChannelResponseMessage()
{
    m_strCmd = "modify_channel";
}

OvaroModifyChannelResponseMessage::~OvaroModifyChannelResponseMessage() = default;
