#pragma once
// "start_devices_upgrade": upgrade devices with a package already uploaded to
// the platform's file store; one result per device.
#include "DeviceMessageRecords.h"
#include "OvaroMessage.h"

#include <string>
#include <vector>

class OvaroStartDeviceUpdateRequestMessage : public OvaroRequestMessage {
public:
    OvaroStartDeviceUpdateRequestMessage();
    ~OvaroStartDeviceUpdateRequestMessage() override;

    void addDeviceUid(const ST_MSGDeviceUID& device) { m_vecDevice.push_back(device); }

    // "DeviceUidList"
    std::vector<ST_MSGDeviceUID> m_vecDevice;
    // "UpdateFilePath": "DeviceUpgrade/" and the package's file name.
    std::string m_strUpdateFilePath;

    OVARO_MESSAGE_BODY(OvaroStartDeviceUpdateRequestMessage);
};

class OvaroStartDeviceUpdateResponseMessage : public OvaroResponseMessage {
public:
    OvaroStartDeviceUpdateResponseMessage();
    ~OvaroStartDeviceUpdateResponseMessage() override;

    void addUpdateRsp(const ST_MSGDevUpdateRsp& result) { m_vecResult.push_back(result); }

    // "ResultList", each {"DeviceUid", "State"}
    std::vector<ST_MSGDevUpdateRsp> m_vecResult;

    OVARO_MESSAGE_BODY(OvaroStartDeviceUpdateResponseMessage);
};
