#include "OvaroModifyChannelNameMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;

OvaroModifyChannelNameRequestMessage::OvaroModifyChannelNameRequestMessage() : m_nChannelDMID(-99999)
{
    m_strCmd = "modify_channel_name";
}

OvaroModifyChannelNameRequestMessage::~OvaroModifyChannelNameRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroModifyChannelNameRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("ChannelDMID", m_nChannelDMID, Req),
        OVARO_KEY("ChannelName", m_strChannelName, Req)))

OvaroModifyChannelNameResponseMessage::OvaroModifyChannelNameResponseMessage()
{
    m_strCmd = "modify_channel_name";
}

OvaroModifyChannelNameResponseMessage::~OvaroModifyChannelNameResponseMessage() = default;
