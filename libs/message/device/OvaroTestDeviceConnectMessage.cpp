#include "OvaroTestDeviceConnectMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;

OvaroTestDeviceConnectRequestMessage::OvaroTestDeviceConnectRequestMessage() : m_nProtocol(-99999), m_nPort(-99999)
{
    m_strCmd = "device_connect_test";
}

OvaroTestDeviceConnectRequestMessage::~OvaroTestDeviceConnectRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroTestDeviceConnectRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("IP", m_strIP, Req),
        OVARO_KEY("Port", m_nPort, Req),
        OVARO_KEY("User", m_strUser, Req),
        OVARO_KEY("Pwd", m_strPwd, Req),
        OVARO_KEY("Protocol", m_nProtocol, Req),
        OVARO_KEY("DeviceModel", m_strDeviceModel)))

OvaroTestDeviceConnectResponseMessage::OvaroTestDeviceConnectResponseMessage() : m_nConnectResult(-99999)
{
    m_strCmd = "device_connect_test";
}

OvaroTestDeviceConnectResponseMessage::~OvaroTestDeviceConnectResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroTestDeviceConnectResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req, OVARO_KEY("ConnectResult", m_nConnectResult, Req)))
