#include "OvaroAddChannelNotifyMessage.h"

OvaroAddChannelNotifyMessage::OvaroAddChannelNotifyMessage()
{
    m_strCmd = "add_channel_notify";
}

OvaroAddChannelNotifyMessage::~OvaroAddChannelNotifyMessage() = default;
