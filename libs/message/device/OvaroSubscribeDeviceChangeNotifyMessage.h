#pragma once
// "subsrcibe_device_change_notify_message" (the platform's spelling) and
// "unsubscribe_device_change_notify_message": a peer's subscription to
// device changes. They carry the body of the server-parameter subscription.
#include "OvaroMessage.h"

class OvaroSubscribeDeviceChangeNotifyRequestMessage : public OvaroRequestMessage {
public:
    OvaroSubscribeDeviceChangeNotifyRequestMessage();
    ~OvaroSubscribeDeviceChangeNotifyRequestMessage() override;

    std::string m_strUID;

    OVARO_MESSAGE_BODY(OvaroSubscribeDeviceChangeNotifyRequestMessage);
};

class OvaroSubscribeDeviceChangeNotifyResponseMessage : public OvaroResponseMessage {
public:
    OvaroSubscribeDeviceChangeNotifyResponseMessage();
    ~OvaroSubscribeDeviceChangeNotifyResponseMessage() override;
};

class OvaroUnsubscribeDeviceChangeNotifyRequestMessage : public OvaroRequestMessage {
public:
    OvaroUnsubscribeDeviceChangeNotifyRequestMessage();
    ~OvaroUnsubscribeDeviceChangeNotifyRequestMessage() override;
};

class OvaroUnsubscribeDeviceChangeNotifyResponseMessage : public OvaroResponseMessage {
public:
    OvaroUnsubscribeDeviceChangeNotifyResponseMessage();
    ~OvaroUnsubscribeDeviceChangeNotifyResponseMessage() override;
};
