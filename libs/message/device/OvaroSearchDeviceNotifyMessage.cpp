#include "OvaroSearchDeviceNotifyMessage.h"

using namespace ovaro::msg;

OvaroSearchDeviceNotifyMessage::OvaroSearchDeviceNotifyMessage()
{
    m_strCmd = "search_device_notify_message";
}

OvaroSearchDeviceNotifyMessage::~OvaroSearchDeviceNotifyMessage() = default;

OVARO_DEFINE_BODY(OvaroSearchDeviceNotifyMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("DeviceList", m_vecDevice, ovaro::device::searchDeviceSchema(), Req)))
