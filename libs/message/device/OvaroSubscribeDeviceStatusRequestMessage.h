#pragma once
// The device-status family: a subscription request, a status notice mapping
// device UIDs to status codes, and the unsubscription and the replies. They
// carry no command of their own and no registry holds them.
#include "OvaroMessage.h"
#include "OvaroSubscribeClientRequestMessage.h"

#include <string>
#include <utility>
#include <vector>

// The client subscription request as it stands ("subscribe_client_message").
class OvaroSubscribeDeviceStatusRequestMessage : public OvaroSubscribeClientRequestMessage {
public:
    OvaroSubscribeDeviceStatusRequestMessage();
    ~OvaroSubscribeDeviceStatusRequestMessage() override;
};

class OvaroDeviceStatusNotifyMessage : public OvaroNotifyMessage {
public:
    using Entry = std::pair<std::string, int>;

    OvaroDeviceStatusNotifyMessage();
    ~OvaroDeviceStatusNotifyMessage() override;

    void add(std::string& uid, int status) { m_vecStatus.emplace_back(uid, status); }
    // The status of the first entry of this UID (compared byte for byte); -1 when none.
    int get(std::string& uid) const;

    // "StatusList", each {"UID", "Status"}
    std::vector<Entry> m_vecStatus;

    OVARO_MESSAGE_BODY(OvaroDeviceStatusNotifyMessage);
};

class OvaroSubscribeDeviceStatusResponseMessage : public OvaroResponseMessage {
public:
    OvaroSubscribeDeviceStatusResponseMessage();
    ~OvaroSubscribeDeviceStatusResponseMessage() override;
};

class OvaroUnsubscribeDeviceStatusRequestMessage : public OvaroRequestMessage {
public:
    OvaroUnsubscribeDeviceStatusRequestMessage();
    ~OvaroUnsubscribeDeviceStatusRequestMessage() override;
};

class OvaroUnsubscribeDeviceStatusResponseMessage : public OvaroResponseMessage {
public:
    OvaroUnsubscribeDeviceStatusResponseMessage();
    ~OvaroUnsubscribeDeviceStatusResponseMessage() override;
};
