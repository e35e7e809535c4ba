#include "OvaroStartDeviceUpdateMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;

OvaroStartDeviceUpdateRequestMessage::OvaroStartDeviceUpdateRequestMessage()
{
    m_strCmd = "start_devices_upgrade";
}

OvaroStartDeviceUpdateRequestMessage::~OvaroStartDeviceUpdateRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroStartDeviceUpdateRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("UpdateFilePath", m_strUpdateFilePath, Req),
        OVARO_RECORDS("DeviceUidList", m_vecDevice, ovaro::device::deviceUidSchema(), Req)))

OvaroStartDeviceUpdateResponseMessage::OvaroStartDeviceUpdateResponseMessage()
{
    m_strCmd = "start_devices_upgrade";
}

OvaroStartDeviceUpdateResponseMessage::~OvaroStartDeviceUpdateResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroStartDeviceUpdateResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("ResultList", m_vecResult, ovaro::device::upgradeResultSchema(), Req)))
