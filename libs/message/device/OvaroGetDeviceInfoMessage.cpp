#include "OvaroGetDeviceInfoMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;

OvaroGetDeviceInfoRequestMessage::OvaroGetDeviceInfoRequestMessage() : m_nID(-99999)
{
    m_strCmd = "get_device_info";
}

OvaroGetDeviceInfoRequestMessage::~OvaroGetDeviceInfoRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetDeviceInfoRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("UID", m_strUID, Req),
        DEVICE_POSITIVE_KEY("ID", m_nID)))

OvaroGetDeviceInfoResponseMessage::OvaroGetDeviceInfoResponseMessage()
    : m_nID(-99999), m_nPort(-99999), m_nHttpPort(-99999), m_nProtocol(-99999), m_bActiveRegister(false)
{
    m_strCmd = "get_device_info";
}

OvaroGetDeviceInfoResponseMessage::~OvaroGetDeviceInfoResponseMessage() = default;

// Tested in one order, read in another and written in a third.
OVARO_DEFINE_CHECKED_BODY(OvaroGetDeviceInfoResponseMessage, OvaroResponseMessage,
    ovaro::device::requireKeysIn(*root, {"Data", "DeviceInfo"}, {"ID", "UID", "IP", "Port", "User", "Pwd", "Protocol", "HttpPort"}),
    OVARO_DATA(Req,
        OVARO_OBJECT("DeviceInfo", Req,
            OVARO_KEY("UID", m_strUID, Req, 1),
            OVARO_KEY("ID", m_nID, Req, 2),
            OVARO_KEY("IP", m_strIP, Req, 3),
            OVARO_KEY("Port", m_nPort, Req, 4),
            OVARO_KEY("Protocol", m_nProtocol, Req, 8),
            OVARO_KEY("User", m_strUser, Req, 6),
            OVARO_KEY("Pwd", m_strPwd, Req, 7),
            OVARO_KEY("HttpPort", m_nHttpPort, Req, 5),
            OVARO_KEY("ActiveRegister", m_bActiveRegister, Opt, 9))))
