#include "OvaroModifyDeviceNameMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;

OvaroModifyDeviceNameRequestMessage::OvaroModifyDeviceNameRequestMessage() : m_nDMID(-99999)
{
    m_strCmd = "modify_device_name";
}

OvaroModifyDeviceNameRequestMessage::~OvaroModifyDeviceNameRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroModifyDeviceNameRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("DMID", m_nDMID, Req),
        OVARO_KEY("DeviceName", m_strDeviceName, Req)))

OvaroModifyDeviceNameResponseMessage::OvaroModifyDeviceNameResponseMessage()
{
    m_strCmd = "modify_device_name";
}

OvaroModifyDeviceNameResponseMessage::~OvaroModifyDeviceNameResponseMessage() = default;
