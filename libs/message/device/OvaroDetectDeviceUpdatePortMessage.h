#pragma once
// "detect_device_update_port": whether the upgrade port of devices is open.
#include "DeviceMessageRecords.h"
#include "OvaroMessage.h"

#include <vector>

class OvaroDetectDeviceUpdatePortRequestMessage : public OvaroRequestMessage {
public:
    OvaroDetectDeviceUpdatePortRequestMessage();
    ~OvaroDetectDeviceUpdatePortRequestMessage() override;

    void addDeviceUidInfo(const ST_MSGDevDetectPort& device) { m_vecDevice.push_back(device); }

    // "DeviceUidDetectPortList"
    std::vector<ST_MSGDevDetectPort> m_vecDevice;

    OVARO_MESSAGE_BODY(OvaroDetectDeviceUpdatePortRequestMessage);
};

class OvaroDetectDeviceUpdatePortResponseMessage : public OvaroResponseMessage {
public:
    OvaroDetectDeviceUpdatePortResponseMessage();
    ~OvaroDetectDeviceUpdatePortResponseMessage() override;

    void add(const ST_MSGDevDetectPortRsp& result) { m_vecResult.push_back(result); }

    // "ResultList", each {"DeviceUid", "PortOpen"}
    std::vector<ST_MSGDevDetectPortRsp> m_vecResult;

    OVARO_MESSAGE_BODY(OvaroDetectDeviceUpdatePortResponseMessage);
};
