#pragma once
// "device_online_notify_message": devices and channels that went online or
// offline, with their types, capability masks and new channel names.
#include "DeviceMessageRecords.h"
#include "OvaroMessage.h"

#include <string>
#include <vector>

class OvaroDeviceOnlineNotifyMessage : public OvaroNotifyMessage {
public:
    OvaroDeviceOnlineNotifyMessage();
    ~OvaroDeviceOnlineNotifyMessage() override;

    void add(OvaroDeviceOnlineMessage& entry) { m_vecEntry.push_back(entry); }
    // An entry without capability mask and name.
    void add(int id, std::string& uid, int type, int online, int devType);
    int get(std::vector<OvaroDeviceOnlineMessage>& out)
    {
        if (&out != &m_vecEntry)
            out = m_vecEntry;
        return static_cast<int>(m_vecEntry.size());
    }

    // "List"
    std::vector<OvaroDeviceOnlineMessage> m_vecEntry;

    OVARO_MESSAGE_BODY(OvaroDeviceOnlineNotifyMessage);
};
