#include "OvaroGetRoleChannelMessage.h"
#include "LoginRecordSchemas.h"
#include "OvaroPrivilegeDeviceList.h"

#include <Poco/Logger.h>

using namespace ovaro::msg;
using namespace ovaro::login;

OvaroGetRoleChannelRequestMessage::OvaroGetRoleChannelRequestMessage() { m_strCmd = "get_role_channel"; }
OvaroGetRoleChannelRequestMessage::~OvaroGetRoleChannelRequestMessage() = default;

OvaroGetUserChannelRequestMessage::OvaroGetUserChannelRequestMessage() { m_strCmd = "get_user_channel"; }
OvaroGetUserChannelRequestMessage::~OvaroGetUserChannelRequestMessage() = default;

namespace {

// An object of another kind counts as missing, on every level.
int checkGetRoleChannel(const JsonObject& root)
{
    return KeyCheck(root)
        .keys({}, {"Data"})
        .keys({"Data"}, {"QueryInfo"})
        .keys({"Data", "QueryInfo"}, {"ID", "OrgID"})
        .keys({"Data"}, {"PageInfo"})
        .keys({"Data", "PageInfo"}, {"Page", "PageSize"})
        .result();
}

} // namespace

OVARO_DEFINE_CHECKED_BODY(OvaroGetRoleChannelRequestMessage, OvaroRequestMessage,
    checkGetRoleChannel(*root),
    OVARO_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req,
            OVARO_KEY("ID", m_nID, Req),
            OVARO_KEY("OrgID", m_nOrgID, Req),
            OVARO_KEY("QueryType", m_nQueryType)),
        OVARO_OBJECT("PageInfo", Req,
            OVARO_KEY("Page", m_nPage, Req),
            OVARO_KEY("PageSize", m_nPageSize, Req))))

OvaroGetRoleChannelResponseMessage::OvaroGetRoleChannelResponseMessage() { m_strCmd = "get_role_channel"; }
OvaroGetRoleChannelResponseMessage::~OvaroGetRoleChannelResponseMessage() = default;

OvaroGetUserChannelResponseMessage::OvaroGetUserChannelResponseMessage() { m_strCmd = "get_user_channel"; }
OvaroGetUserChannelResponseMessage::~OvaroGetUserChannelResponseMessage() = default;

OvaroGetRoleChannelResponseMessage& OvaroGetRoleChannelResponseMessage::operator=(
    const OvaroDeviceChannelPrivilege& holder)
{
    OvaroDeviceChannelPrivilege& own = *this;
    if (&holder != &own)
        own = holder;
    return *this;
}

OvaroGetUserChannelResponseMessage& OvaroGetUserChannelResponseMessage::operator=(
    const OvaroDeviceChannelPrivilege& holder)
{
    OvaroGetRoleChannelResponseMessage::operator=(holder);
    return *this;
}

int OvaroGetRoleChannelResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root)
                 .keys({}, {"Data"})
                 .keys({"Data"}, {"PUList", "PageInfo"})
                 .keys({"Data", "PageInfo"}, {"Page", "Pages", "PageSize", "SelfSize", "TotalSize"})
                 .result();
    if (rc != OVARO_MSG_OK)
        return rc;
    JsonObject::Ptr data = root->getObject("Data");
    JsonObject::Ptr page = data->getObject("PageInfo");
    int figures[5];
    if ((rc = readPageFigures(*page, figures)) != OVARO_MSG_OK)
        return rc;
    std::string list;
    if ((rc = takeValue(*data, "PUList", list)) != OVARO_MSG_OK)
        return rc;
    m_nPage = figures[0];
    m_nPages = figures[1];
    m_nPageSize = figures[2];
    m_nSelfSize = figures[3];
    m_nTotalSize = figures[4];
    if (decodePrivilegeDeviceList(list, *this) != 0) {
        Poco::Logger::get("TQP").error("OvaroGetRoleChannelResponseMessage::parse failed!");
        return -1;
    }
    return OVARO_MSG_OK;
}

JsonObject::Ptr OvaroGetRoleChannelResponseMessage::pageInfo() const
{
    JsonObject::Ptr page = writePageFigures(m_nPage, m_nPages, m_nPageSize, m_nSelfSize, m_nTotalSize);
    return page;
}

int OvaroGetRoleChannelResponseMessage::toJson()
{
    OvaroResponseMessage::toJson();
    JsonObject::Ptr data = newObject();
    data->set("PUList", encodePrivilegeDeviceList(*this));
    data->set("PageInfo", pageInfo());
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

namespace {

OVARO_DEFINE_RECORD_SCHEMA(plainDeviceSchema, OvaroDevice,
    OVARO_GET("ID", id),
    OVARO_GET("Name", device_name),
    OVARO_GET("OrgID", group_id),
    OVARO_GET("UID", device_uid),
    OVARO_GET("State", device_state),
    OVARO_GET("Type", device_type_id),
    OVARO_GET("IP", device_ip),
    OVARO_GET("Port", device_port),
    OVARO_GET("Authname", device_authname),
    OVARO_GET("Authpassword", device_authpassword))

OVARO_DEFINE_RECORD_SCHEMA(plainChannelSchema, OvaroChannel,
    OVARO_GET("ID", id),
    OVARO_GET("Name", channel_name),
    OVARO_GET("UID", channel_uid),
    OVARO_GET("State", channel_state),
    OVARO_GET("Type", channel_type_id),
    OVARO_GET("DeviceID", device_id),
    OVARO_GET("MapId", map_id),
    OVARO_GET("Position", position),
    OVARO_GET("Point1", point1),
    OVARO_GET("Point2", point2))

template <class Map, class Item>
const std::vector<Item>* listOf(const Map& map, int id)
{
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

void OvaroGetRoleChannelResponseMessage::convertProtobufToJson(std::string& text)
{
    OvaroResponseMessage::toJson();
    JsonArray::Ptr devices = new JsonArray;
    for (OvaroDevice device : m_vecDevice) {
        JsonObject::Ptr d = newObject();
        plainDeviceSchema().write(device, *d);
        JsonArray::Ptr channels = new JsonArray;
        if (auto* list = listOf<ChannelMap, OvaroChannel>(m_mapDeviceChannel, device.get_id())) {
            for (OvaroChannel channel : *list) {
                JsonObject::Ptr c = newObject();
                plainChannelSchema().write(channel, *c);
                JsonArray::Ptr privileges = new JsonArray;
                if (auto* granted = listOf<PrivilegeMap, OvaroChannelPrivilege>(m_mapChannelPrivilege, channel.get_id())) {
                    for (const OvaroChannelPrivilege& privilege : *granted) {
                        JsonObject::Ptr p = newObject();
                        channelPrivilegeSchema().write(privilege, *p);
                        privileges->add(p);
                    }
                }
                c->set("PrivilegeList", privileges);
                channels->add(c);
            }
        }
        d->set("ChannelList", channels);
        devices->add(d);
    }
    JsonObject::Ptr data = newObject();
    data->set("PUList", devices);
    data->set("PageInfo", pageInfo());
    m_objJson.set("Data", data);
    getString(text);
}
