#include "OvaroStopDeviceUpdateMessage.h"

using namespace ovaro::msg;

OvaroStopDeviceUpdateRequestMessage::OvaroStopDeviceUpdateRequestMessage()
{
    m_strCmd = "stop_devices_update";
}

OvaroStopDeviceUpdateRequestMessage::~OvaroStopDeviceUpdateRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroStopDeviceUpdateRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("DeviceUidList", m_vecDevice, ovaro::device::deviceUidSchema(), Req)))

OvaroStopDeviceUpdateResponseMessage::OvaroStopDeviceUpdateResponseMessage()
{
    m_strCmd = "stop_devices_update";
}

OvaroStopDeviceUpdateResponseMessage::~OvaroStopDeviceUpdateResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroStopDeviceUpdateResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("ResultList", m_vecResult, ovaro::device::upgradeResultSchema(), Req)))
