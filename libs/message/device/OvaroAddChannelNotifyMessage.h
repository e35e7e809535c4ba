#pragma once
// "add_channel_notify": the server's notice that the channels of devices
// changed, in the body of the "add_device" reply.
#include "OvaroAddDeviceMessage.h"

class OvaroAddChannelNotifyMessage : public OvaroAddDeviceResponseMessage {
public:
    OvaroAddChannelNotifyMessage();
    ~OvaroAddChannelNotifyMessage() override;
};
