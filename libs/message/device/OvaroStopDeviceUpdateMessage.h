#pragma once
// "stop_devices_update": cancel the running upgrade of devices; one result
// per device.
#include "DeviceMessageRecords.h"
#include "OvaroMessage.h"

#include <vector>

class OvaroStopDeviceUpdateRequestMessage : public OvaroRequestMessage {
public:
    OvaroStopDeviceUpdateRequestMessage();
    ~OvaroStopDeviceUpdateRequestMessage() override;

    void addDeviceUid(const ST_MSGDeviceUID& device) { m_vecDevice.push_back(device); }

    // "DeviceUidList"
    std::vector<ST_MSGDeviceUID> m_vecDevice;

    OVARO_MESSAGE_BODY(OvaroStopDeviceUpdateRequestMessage);
};

class OvaroStopDeviceUpdateResponseMessage : public OvaroResponseMessage {
public:
    OvaroStopDeviceUpdateResponseMessage();
    ~OvaroStopDeviceUpdateResponseMessage() override;

    void addUpdateRsp(const ST_MSGDevUpdateRsp& result) { m_vecResult.push_back(result); }

    // "ResultList", each {"DeviceUid", "State"}
    std::vector<ST_MSGDevUpdateRsp> m_vecResult;

    OVARO_MESSAGE_BODY(OvaroStopDeviceUpdateResponseMessage);
};
