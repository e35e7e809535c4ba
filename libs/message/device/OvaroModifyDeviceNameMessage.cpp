#include "OvaroModifyDeviceNameMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;

OvaroModifyDeviceNameRequestMessage::OvaroModifyDeviceNameRequestMessage() : m_nDMID(-99999)
{
    m_strCmd = "modify_device_name";
}

OvaroModifyDeviceNameRequestMessage::~OvaroModifyDeviceNameRequestMessage() = default;

DEVICE_DEFINE_CHECKED_BODY(OvaroModifyDeviceNameRequestMessage, OvaroRequestMessage,
    requireKeysIn(*root, {"Data"}, {"DMID", "DeviceName"}),
    OVARO_DATA(Req,
        OVARO_KEY("DMID", m_nDMID, Req),
        OVARO_KEY("DeviceName", m_strDeviceName, Req)))

OvaroModifyDeviceNameResponseMessage::OvaroModifyDeviceNameResponseMessage()
{
    m_strCmd = "modify_device_name";
}

OvaroModifyDeviceNameResponseMessage::~OvaroModifyDeviceNameResponseMessage() = default;
