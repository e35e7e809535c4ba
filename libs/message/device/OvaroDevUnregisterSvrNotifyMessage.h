#pragma once
// "device_unregister_server_message_notify": a device and the server it
// leaves, with that server's account. The password is never logged.
#include "OvaroMessage.h"

class OvaroDevUnregisterSvrNotifyMessage : public OvaroNotifyMessage {
public:
    OvaroDevUnregisterSvrNotifyMessage();
    ~OvaroDevUnregisterSvrNotifyMessage() override;

    std::string m_strDeviceID;
    std::string m_strServerIP;
    int m_nServerPort;
    std::string m_strServerUserName;
    std::string m_strServerPassword;
    std::string m_strServerID;
    int m_nServerType;

    OVARO_MESSAGE_BODY(OvaroDevUnregisterSvrNotifyMessage);
};
