#pragma once
// "del_device" and the server's "del_device_notify": a list of device ids.
#include "OvaroDelRequestMessage.h"
#include "OvaroMessage.h"

class OvaroDelDeviceRequestMessage : public OvaroDelRequestMessage {
public:
    OvaroDelDeviceRequestMessage();
    ~OvaroDelDeviceRequestMessage() override;
};

class OvaroDelDeviceResponseMessage : public OvaroResponseMessage {
public:
    OvaroDelDeviceResponseMessage();
    ~OvaroDelDeviceResponseMessage() override;
};

class OvaroDelDeviceNotifyMessage : public OvaroDelDeviceRequestMessage {
public:
    OvaroDelDeviceNotifyMessage();
    ~OvaroDelDeviceNotifyMessage() override;
};
