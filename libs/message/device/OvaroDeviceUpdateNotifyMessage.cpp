#include "OvaroDeviceUpdateNotifyMessage.h"

using namespace ovaro::msg;

OvaroDeviceUpdateNotifyMessage::OvaroDeviceUpdateNotifyMessage()
{
    m_strCmd = "device_update_notify";
}

OvaroDeviceUpdateNotifyMessage::~OvaroDeviceUpdateNotifyMessage() = default;

OVARO_DEFINE_BODY(OvaroDeviceUpdateNotifyMessage, OvaroNotifyMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("DeviceUidList", m_vecProgress, ovaro::device::upgradeProgressSchema(), Req)))
