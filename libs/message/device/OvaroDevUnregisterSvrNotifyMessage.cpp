#include "OvaroDevUnregisterSvrNotifyMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;

OvaroDevUnregisterSvrNotifyMessage::OvaroDevUnregisterSvrNotifyMessage() : m_nServerPort(-99999), m_nServerType(-99999)
{
    m_strCmd = "device_unregister_server_message_notify";
}

OvaroDevUnregisterSvrNotifyMessage::~OvaroDevUnregisterSvrNotifyMessage() = default;

OVARO_DEFINE_BODY(OvaroDevUnregisterSvrNotifyMessage, OvaroNotifyMessage,
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("DeviceID", m_strDeviceID, Req),
        OVARO_KEY("ServerIP", m_strServerIP, Req),
        OVARO_KEY("ServerPort", m_nServerPort, Req),
        OVARO_KEY("ServerUserName", m_strServerUserName, Req),
        OVARO_KEY("ServerPassword", m_strServerPassword, Req),
        OVARO_KEY("ServerID", m_strServerID, Req),
        OVARO_KEY("ServerType", m_nServerType, Req)))
