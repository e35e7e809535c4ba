#pragma once
// "modify_device_name": a device's new name.
#include "OvaroMessage.h"

class OvaroModifyDeviceNameRequestMessage : public OvaroRequestMessage {
public:
    OvaroModifyDeviceNameRequestMessage();
    ~OvaroModifyDeviceNameRequestMessage() override;

    int m_nDMID;
    std::string m_strDeviceName;

    OVARO_MESSAGE_BODY(OvaroModifyDeviceNameRequestMessage);
};

class OvaroModifyDeviceNameResponseMessage : public OvaroResponseMessage {
public:
    OvaroModifyDeviceNameResponseMessage();
    ~OvaroModifyDeviceNameResponseMessage() override;
};
