#pragma once
// "restore_device": devices to reset to factory settings, each optionally
// keeping its IP address; one result per device.
#include "DeviceMessageRecords.h"
#include "OvaroMessage.h"

#include <vector>

class OvaroRestoreDeviceRequestMessage : public OvaroRequestMessage {
public:
    OvaroRestoreDeviceRequestMessage();
    ~OvaroRestoreDeviceRequestMessage() override;

    void add(const OvaroRestoreDevicePU& entry) { m_vecDevice.push_back(entry); }

    // "PUList"
    std::vector<OvaroRestoreDevicePU> m_vecDevice;

    OVARO_MESSAGE_BODY(OvaroRestoreDeviceRequestMessage);
};

class OvaroRestoreDeviceResponseMessage : public OvaroResponseMessage {
public:
    OvaroRestoreDeviceResponseMessage();
    ~OvaroRestoreDeviceResponseMessage() override;

    void add(const ST_MSGDevUpdateRsp& result) { m_vecResult.push_back(result); }

    // "ResultList", each {"Uid", "State"}
    std::vector<ST_MSGDevUpdateRsp> m_vecResult;

    OVARO_MESSAGE_BODY(OvaroRestoreDeviceResponseMessage);
};
