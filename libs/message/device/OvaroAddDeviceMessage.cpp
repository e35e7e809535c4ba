#include "OvaroAddDeviceMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;
using namespace ovaro::device;

namespace {

// The device entry of the reply, read Name, UID, State, Type, OrgID, IP, ID
// and written in the platform's order.
OVARO_DEFINE_RECORD_SCHEMA(replyDeviceSchema, OvaroDevice,
    OVARO_GET("Name", device_name, Req, 1),
    OVARO_GET("UID", device_uid, Req, 3),
    OVARO_GET("State", device_state, Req, 4),
    OVARO_GET("Type", device_type_id, Req, 5),
    OVARO_GET("OrgID", group_id, Req, 2),
    OVARO_GET("IP", device_ip, Req, 8),
    OVARO_GET("ID", id, Req, 7),
    OVARO_GET("AIDetectType", ai_detect, Opt, 6),
    OVARO_GET("CapabilityCode", capability_code, Opt, 9),
    OVARO_GET("DeviceProvider", device_provider, Opt, 10))

OVARO_DEFINE_RECORD_SCHEMA(replyChannelSchema, OvaroChannel,
    OVARO_GET("Name", channel_name, Req, 1),
    OVARO_GET("UID", channel_uid, Req, 2),
    OVARO_GET("State", channel_state, Req, 3),
    OVARO_GET("Type", channel_type_id, Req, 4),
    OVARO_GET("ID", id, Req, 7),
    OVARO_GET("ChnAIDetectType", channel_ai_detect, Opt, 5),
    OVARO_GET("ChnPort", channel_port, Opt, 6),
    OVARO_GET("CapabilityCode", capability_code, Opt, 8),
    OVARO_GET("distance_measure_range", distance_measure_range, Opt, 9),
    OVARO_GET("beam_width", beam_width, Opt, 10),
    OVARO_GET("ChannelDeviceUid", channel_device_uid, Opt, 11))

OVARO_DEFINE_RECORD_SCHEMA(replyPrivilegeSchema, OvaroChannelPrivilege,
    OVARO_GET("Name", channel_privilege_name, Req),
    OVARO_GET("Code", channel_privilege_code, Req),
    OVARO_GET("ID", id, Req))

} // namespace

OvaroAddDeviceRequestMessage::OvaroAddDeviceRequestMessage()
{
    m_strCmd = "add_device";
}

OvaroAddDeviceRequestMessage::~OvaroAddDeviceRequestMessage() = default;

int OvaroAddDeviceRequestMessage::parse(const std::string& text, Poco::JSON::Object::Ptr root)
{
    return _parse(text, root);
}

int OvaroAddDeviceRequestMessage::toJson()
{
    OvaroRequestMessage::toJson();
    return _toJson(m_objJson);
}

OvaroAddDeviceResponseMessage::OvaroAddDeviceResponseMessage()
{
    m_strCmd = "add_device";
}

OvaroAddDeviceResponseMessage::~OvaroAddDeviceResponseMessage() = default;

int OvaroAddDeviceResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    JsonObject::Ptr data;
    int rc = dataObject(root, data);
    JsonArray::Ptr devices;
    if (rc == OVARO_MSG_OK)
        rc = childArray(*data, "List", devices);
    if (rc != OVARO_MSG_OK)
        return rc;
    for (std::size_t i = 0, n = devices->size(); i < n; ++i) {
        JsonObject::Ptr entry;
        rc = elementObject(*devices, i, "List", entry);
        OvaroDevice device;
        if (rc == OVARO_MSG_OK)
            rc = replyDeviceSchema().read(device, *entry);
        if (rc != OVARO_MSG_OK)
            return rc;
        const int deviceId = device.get_id();
        AddDevice(device);

        JsonArray::Ptr channels;
        rc = childArray(*entry, "ChannelList", channels);
        for (std::size_t c = 0, cn = rc == OVARO_MSG_OK ? channels->size() : 0; c < cn; ++c) {
            JsonObject::Ptr channelEntry;
            rc = elementObject(*channels, c, "ChannelList", channelEntry);
            OvaroChannel channel;
            if (rc == OVARO_MSG_OK)
                rc = replyChannelSchema().read(channel, *channelEntry);
            if (rc != OVARO_MSG_OK)
                break;
            const int channelId = channel.get_id();
            AddChannel(deviceId, channel);

            JsonArray::Ptr privileges;
            rc = childArray(*channelEntry, "PrivilegeList", privileges);
            for (std::size_t p = 0, pn = rc == OVARO_MSG_OK ? privileges->size() : 0; p < pn; ++p) {
                JsonObject::Ptr privilegeEntry;
                rc = elementObject(*privileges, p, "PrivilegeList", privilegeEntry);
                OvaroChannelPrivilege privilege;
                if (rc == OVARO_MSG_OK)
                    rc = replyPrivilegeSchema().read(privilege, *privilegeEntry);
                if (rc != OVARO_MSG_OK)
                    break;
                AddChannelPrivilege(channelId, privilege);
            }
            if (rc != OVARO_MSG_OK)
                break;
        }
        if (rc != OVARO_MSG_OK)
            return rc;
    }
    return OVARO_MSG_OK;
}

int OvaroAddDeviceResponseMessage::toJson()
{
    OvaroResponseMessage::toJson();
    JsonArray::Ptr devices = new JsonArray;
    for (OvaroDevice& device : m_vecDevice) {
        JsonObject::Ptr entry = newObject();
        replyDeviceSchema().write(device, *entry);
        JsonArray::Ptr channels = new JsonArray;
        auto stored = m_mapDeviceChannel.find(device.get_id());
        if (stored != m_mapDeviceChannel.end()) {
            for (OvaroChannel& channel : stored->second) {
                JsonObject::Ptr channelEntry = newObject();
                replyChannelSchema().write(channel, *channelEntry);
                JsonArray::Ptr privileges = new JsonArray;
                auto granted = m_mapChannelPrivilege.find(channel.get_id());
                if (granted != m_mapChannelPrivilege.end()) {
                    for (const OvaroChannelPrivilege& privilege : granted->second) {
                        JsonObject::Ptr privilegeEntry = newObject();
                        replyPrivilegeSchema().write(privilege, *privilegeEntry);
                        privileges->add(privilegeEntry);
                    }
                }
                channelEntry->set("PrivilegeList", privileges);
                channels->add(channelEntry);
            }
        }
        entry->set("ChannelList", channels);
        devices->add(entry);
    }
    JsonObject::Ptr data = newObject();
    data->set("List", devices);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

void OvaroAddDeviceResponseMessage::addID(const std::string& ip, int id)
{
    OvaroDevice device;
    device.set_device_ip(ip);
    device.set_id(id);
    AddDevice(device);
}

int OvaroAddDeviceResponseMessage::getIDAt(std::size_t position) const
{
    if (position >= m_vecDevice.size())
        return -1;
    return const_cast<OvaroDevice&>(m_vecDevice[position]).get_id();
}

int OvaroAddDeviceResponseMessage::getDevTypeAt(std::size_t position) const
{
    if (position >= m_vecDevice.size())
        return -1;
    return const_cast<OvaroDevice&>(m_vecDevice[position]).get_device_type_id();
}

int OvaroAddDeviceResponseMessage::getID(const std::string& ip) const
{
    for (OvaroDevice device : m_vecDevice) {
        if (device.get_device_ip() == ip)
            return device.get_id();
    }
    return -1;
}

int OvaroAddDeviceResponseMessage::getDevType(const std::string& ip) const
{
    for (OvaroDevice device : m_vecDevice) {
        if (device.get_device_ip() == ip)
            return device.get_device_type_id();
    }
    return -1;
}

OvaroModifyDeviceRequestMessage::OvaroModifyDeviceRequestMessage()
{
    m_strCmd = "modify_device";
}

OvaroModifyDeviceRequestMessage::~OvaroModifyDeviceRequestMessage() = default;

OvaroModifyDeviceResponseMessage::OvaroModifyDeviceResponseMessage()
{
    m_strCmd = "modify_device";
}

OvaroModifyDeviceResponseMessage::~OvaroModifyDeviceResponseMessage() = default;
