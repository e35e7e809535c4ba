#pragma once
// "device_connect_test": whether the platform reaches a device with the given
// address, port, protocol and login. The password is never logged.
#include "OvaroMessage.h"

class OvaroTestDeviceConnectRequestMessage : public OvaroRequestMessage {
public:
    OvaroTestDeviceConnectRequestMessage();
    ~OvaroTestDeviceConnectRequestMessage() override;

    int m_nProtocol;
    std::string m_strIP;
    int m_nPort;
    std::string m_strUser;
    std::string m_strPwd;
    std::string m_strDeviceModel;

    OVARO_MESSAGE_BODY(OvaroTestDeviceConnectRequestMessage);
};

class OvaroTestDeviceConnectResponseMessage : public OvaroResponseMessage {
public:
    OvaroTestDeviceConnectResponseMessage();
    ~OvaroTestDeviceConnectResponseMessage() override;

    // 0 when the device was reached, else the platform's error code.
    int m_nConnectResult;

    OVARO_MESSAGE_BODY(OvaroTestDeviceConnectResponseMessage);
};
