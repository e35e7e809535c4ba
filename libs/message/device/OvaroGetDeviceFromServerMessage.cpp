#include "OvaroGetDeviceFromServerMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;
using namespace ovaro::device;

OvaroGetDeviceFromServerRequestMessage::OvaroGetDeviceFromServerRequestMessage() : m_nType(-99999)
{
    m_strCmd = "get_device_from_server";
}

OvaroGetDeviceFromServerRequestMessage::~OvaroGetDeviceFromServerRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetDeviceFromServerRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("UID", m_strUID, Req),
        OVARO_KEY("Type", m_nType, Req)))

OvaroGetDeviceFromServerResponseMessage::OvaroGetDeviceFromServerResponseMessage()
{
    m_strCmd = "get_device_from_server";
}

OvaroGetDeviceFromServerResponseMessage::~OvaroGetDeviceFromServerResponseMessage() = default;

int OvaroGetDeviceFromServerResponseMessage::parseChild(Poco::JSON::Object::Ptr)
{
    return OVARO_MSG_OK;
}

void OvaroGetDeviceFromServerResponseMessage::toChildJson(Poco::JSON::Object&) {}

int OvaroGetDeviceFromServerResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    JsonObject::Ptr data;
    int rc = dataObject(root, data);
    if (rc == OVARO_MSG_OK)
        rc = requireKeys(*data, {"DeviceList"});
    if (rc != OVARO_MSG_OK)
        return rc;
    // The extra keys do not stop the list: a notice without its action still
    // hands over its devices, and fails.
    int child = parseChild(data);
    rc = readRecords(*data, "DeviceList", m_vecDevice, baseInfoSchema());
    return rc != OVARO_MSG_OK ? rc : child;
}

int OvaroGetDeviceFromServerResponseMessage::toJson()
{
    OvaroResponseMessage::toJson();
    JsonObject::Ptr data = newObject();
    toChildJson(*data);
    data->set("DeviceList", writeRecords(m_vecDevice, baseInfoSchema()));
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

OvaroDeviceToServerNotifyMessage::OvaroDeviceToServerNotifyMessage() : m_nAction(-99999)
{
    m_strCmd = "device_to_server_notify";
}

OvaroDeviceToServerNotifyMessage::~OvaroDeviceToServerNotifyMessage() = default;

int OvaroDeviceToServerNotifyMessage::parseChild(Poco::JSON::Object::Ptr data)
{
    return readKey(*data, "Action", m_nAction);
}

void OvaroDeviceToServerNotifyMessage::toChildJson(Poco::JSON::Object& data)
{
    data.set("Action", m_nAction);
}

OvaroP2pDeviceToServerNotifyMessage::OvaroP2pDeviceToServerNotifyMessage() : m_nAction(-99999)
{
    m_strCmd = "p2p_device_to_server_notify";
}

OvaroP2pDeviceToServerNotifyMessage::~OvaroP2pDeviceToServerNotifyMessage() = default;

int OvaroP2pDeviceToServerNotifyMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    JsonObject::Ptr data;
    int rc = dataObject(root, data);
    if (rc == OVARO_MSG_OK)
        rc = requireKeys(*data, {"DeviceList"});
    if (rc == OVARO_MSG_OK)
        rc = readKey(*data, "Action", m_nAction);
    if (rc != OVARO_MSG_OK)
        return rc;
    return readRecords(*data, "DeviceList", m_vecDevice, p2pBaseInfoSchema());
}

int OvaroP2pDeviceToServerNotifyMessage::toJson()
{
    OvaroRequestMessage::toJson();
    JsonObject::Ptr data = newObject();
    data->set("DeviceList", writeRecords(m_vecDevice, p2pBaseInfoSchema()));
    data->set("Action", m_nAction);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

OvaroGetP2PDeviceFromServerRequestMessage::OvaroGetP2PDeviceFromServerRequestMessage()
{
    m_strCmd = "get_p2p_device_from_server";
}

OvaroGetP2PDeviceFromServerRequestMessage::~OvaroGetP2PDeviceFromServerRequestMessage() = default;

OvaroGetP2PDeviceFromServerResponseMessage::OvaroGetP2PDeviceFromServerResponseMessage()
{
    m_strCmd = "get_p2p_device_from_server";
}

OvaroGetP2PDeviceFromServerResponseMessage::~OvaroGetP2PDeviceFromServerResponseMessage() = default;
