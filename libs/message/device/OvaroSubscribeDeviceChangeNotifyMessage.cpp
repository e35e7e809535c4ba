#include "OvaroSubscribeDeviceChangeNotifyMessage.h"

using namespace ovaro::msg;

OvaroSubscribeDeviceChangeNotifyRequestMessage::OvaroSubscribeDeviceChangeNotifyRequestMessage()
{
    m_strCmd = "subsrcibe_device_change_notify_message";
}

OvaroSubscribeDeviceChangeNotifyRequestMessage::~OvaroSubscribeDeviceChangeNotifyRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroSubscribeDeviceChangeNotifyRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req, OVARO_KEY("UID", m_strUID, Req)))

OvaroSubscribeDeviceChangeNotifyResponseMessage::OvaroSubscribeDeviceChangeNotifyResponseMessage()
{
    m_strCmd = "subsrcibe_device_change_notify_message";
}

OvaroSubscribeDeviceChangeNotifyResponseMessage::~OvaroSubscribeDeviceChangeNotifyResponseMessage() = default;

OvaroUnsubscribeDeviceChangeNotifyRequestMessage::OvaroUnsubscribeDeviceChangeNotifyRequestMessage()
{
    m_strCmd = "unsubscribe_device_change_notify_message";
}

OvaroUnsubscribeDeviceChangeNotifyRequestMessage::~OvaroUnsubscribeDeviceChangeNotifyRequestMessage() = default;

OvaroUnsubscribeDeviceChangeNotifyResponseMessage::OvaroUnsubscribeDeviceChangeNotifyResponseMessage()
{
    m_strCmd = "unsubscribe_device_change_notify_message";
}

OvaroUnsubscribeDeviceChangeNotifyResponseMessage::~OvaroUnsubscribeDeviceChangeNotifyResponseMessage() = default;
