#include "OvaroRestartDeviceMessage.h"

using namespace ovaro::msg;

OvaroRestartDeviceRequestMessage::OvaroRestartDeviceRequestMessage()
{
    m_strCmd = "restart_device";
}

OvaroRestartDeviceRequestMessage::~OvaroRestartDeviceRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroRestartDeviceRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("PUList", m_vecDevice, ovaro::device::channelUidInfoSchema(), Req)))

OvaroRestartDeviceResponseMessage::OvaroRestartDeviceResponseMessage()
{
    m_strCmd = "restart_device";
}

OvaroRestartDeviceResponseMessage::~OvaroRestartDeviceResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroRestartDeviceResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("ResultList", m_vecResult, ovaro::device::restartResultSchema(), Req)))
