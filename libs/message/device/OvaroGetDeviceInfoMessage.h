#pragma once
// "get_device_info": a device's access details by its UID (and id).
#include "OvaroMessage.h"

class OvaroGetDeviceInfoRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetDeviceInfoRequestMessage();
    ~OvaroGetDeviceInfoRequestMessage() override;

    std::string m_strUID;
    // Written only when greater than 0.
    int m_nID;

    OVARO_MESSAGE_BODY(OvaroGetDeviceInfoRequestMessage);
};

class OvaroGetDeviceInfoResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetDeviceInfoResponseMessage();
    ~OvaroGetDeviceInfoResponseMessage() override;

    int m_nID;
    std::string m_strUID;
    std::string m_strIP;
    int m_nPort;
    int m_nHttpPort;
    std::string m_strUser;
    std::string m_strPwd;
    int m_nProtocol;
    bool m_bActiveRegister;

    OVARO_MESSAGE_BODY(OvaroGetDeviceInfoResponseMessage);
};
