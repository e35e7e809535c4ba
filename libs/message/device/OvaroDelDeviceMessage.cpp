#include "OvaroDelDeviceMessage.h"

OvaroDelDeviceRequestMessage::OvaroDelDeviceRequestMessage()
{
    m_strCmd = "del_device";
}

OvaroDelDeviceRequestMessage::~OvaroDelDeviceRequestMessage() = default;

OvaroDelDeviceResponseMessage::OvaroDelDeviceResponseMessage()
{
    m_strCmd = "del_device";
}

OvaroDelDeviceResponseMessage::~OvaroDelDeviceResponseMessage() = default;

OvaroDelDeviceNotifyMessage::OvaroDelDeviceNotifyMessage()
{
    m_strCmd = "del_device_notify";
}

OvaroDelDeviceNotifyMessage::~OvaroDelDeviceNotifyMessage() = default;
