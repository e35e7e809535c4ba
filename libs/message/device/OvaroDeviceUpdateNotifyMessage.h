#pragma once
// "device_update_notify": the upgrade state of devices while an upgrade runs.
#include "DeviceMessageRecords.h"
#include "OvaroMessage.h"

#include <vector>

class OvaroDeviceUpdateNotifyMessage : public OvaroNotifyMessage {
public:
    OvaroDeviceUpdateNotifyMessage();
    ~OvaroDeviceUpdateNotifyMessage() override;

    void addUpdateProgress(const ST_MSGDevUpdateProgress& progress) { m_vecProgress.push_back(progress); }

    // "DeviceUidList", each {"DeviceUid", "UpdateState"}
    std::vector<ST_MSGDevUpdateProgress> m_vecProgress;

    OVARO_MESSAGE_BODY(OvaroDeviceUpdateNotifyMessage);
};
