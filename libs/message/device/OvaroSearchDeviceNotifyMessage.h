#pragma once
// "search_device_notify_message": the devices that a running LAN search has
// found so far, each with the result of the trial login.
#include "DeviceMessageRecords.h"
#include "OvaroMessage.h"

#include <vector>

class OvaroSearchDeviceNotifyMessage : public OvaroRequestMessage {
public:
    OvaroSearchDeviceNotifyMessage();
    ~OvaroSearchDeviceNotifyMessage() override;

    void addDevice(OvaroSearchDeviceInfo& device) { m_vecDevice.push_back(device); }
    int getDevice(std::vector<OvaroSearchDeviceInfo>& out)
    {
        if (&out != &m_vecDevice)
            out = m_vecDevice;
        return static_cast<int>(m_vecDevice.size());
    }

    std::vector<OvaroSearchDeviceInfo> m_vecDevice;

    OVARO_MESSAGE_BODY(OvaroSearchDeviceNotifyMessage);
};
