#pragma once
// "restart_device": devices to restart, one result per device.
#include "DeviceMessageRecords.h"
#include "OvaroMessage.h"

#include <utility>
#include <vector>

class OvaroRestartDeviceRequestMessage : public OvaroRequestMessage {
public:
    OvaroRestartDeviceRequestMessage();
    ~OvaroRestartDeviceRequestMessage() override;

    void addDeviceInfo(const ST_MsgChannelUidInfo& info) { m_vecDevice.push_back(info); }
    void addDeviceInfo(ST_MsgChannelUidInfo&& info) { m_vecDevice.push_back(std::move(info)); }

    // "PUList"
    std::vector<ST_MsgChannelUidInfo> m_vecDevice;

    OVARO_MESSAGE_BODY(OvaroRestartDeviceRequestMessage);
};

class OvaroRestartDeviceResponseMessage : public OvaroResponseMessage {
public:
    OvaroRestartDeviceResponseMessage();
    ~OvaroRestartDeviceResponseMessage() override;

    void add(const ST_MSGDevUpdateRsp& result) { m_vecResult.push_back(result); }

    // "ResultList", each {"Uid", "State"}
    std::vector<ST_MSGDevUpdateRsp> m_vecResult;

    OVARO_MESSAGE_BODY(OvaroRestartDeviceResponseMessage);
};
