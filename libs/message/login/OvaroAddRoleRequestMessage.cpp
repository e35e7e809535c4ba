#include "OvaroAddRoleRequestMessage.h"
#include "OvaroPrivilegeInfoJson.h"

using namespace ovaro::msg;
using namespace ovaro::login;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(addRoleSchema, OvaroRole,
    OVARO_GET("Name", role_name, Req),
    OVARO_GET("Note", role_note, Req),
    OVARO_GET("OrgID", group_id, Req),
    OVARO_GET("AutoChannelPrivilege", auto_channel_privilege),
    OVARO_GET("UserID", create_user_id, ReadOnly))

} // namespace

OvaroAddRoleRequestMessage::OvaroAddRoleRequestMessage() { m_strCmd = "add_role"; }
OvaroAddRoleRequestMessage::~OvaroAddRoleRequestMessage() = default;

void OvaroAddRoleRequestMessage::toSubJson(Poco::JSON::Object&) {}

int OvaroAddRoleRequestMessage::toJson()
{
    OvaroRequestMessage::toJson();
    JsonObject::Ptr role = newObject();
    toSubJson(*role);
    addRoleSchema().write(m_role, *role);
    // A role made by nobody in particular goes without a creator.
    if (m_role.get_create_user_id() >= 0)
        role->set("UserID", m_role.get_create_user_id());
    role->set("MenuPrivilegeList", writeValue(m_privilege.getMenuPrivilegeID()));
    role->set("ChannelPrivilegeList", channelPrivilegesJson(m_privilege));
    role->set("PersonGroupList", writeValue(m_privilege.getPersonGroupList()));
    role->set("PersonGroupList2", personGroupGrantsJson(m_privilege.m_vecPersonGroupInfo));
    JsonObject::Ptr data = newObject();
    data->set("Role", role);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

int OvaroAddRoleRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root)
                 .keys({}, {"Data"})
                 .keys({"Data"}, {"Role"})
                 .keys({"Data", "Role"}, {"Name", "Note", "OrgID", "MenuPrivilegeList", "ChannelPrivilegeList"})
                 .result();
    if (rc != OVARO_MSG_OK)
        return rc;
    JsonObject::Ptr object = root->getObject("Data")->getObject("Role");

    OvaroRole role = m_role;
    std::vector<int> menus;
    JsonArray::Ptr channels;
    if ((rc = addRoleSchema().read(role, *object)) != OVARO_MSG_OK ||
        (rc = takeValue(*object, "MenuPrivilegeList", menus)) != OVARO_MSG_OK ||
        (rc = childArray(*object, "ChannelPrivilegeList", channels)) != OVARO_MSG_OK)
        return rc;
    m_role = role;
    for (int id : menus)
        m_privilege.addMenuPrivilegeID(id);
    if ((rc = readChannelPrivileges(*channels, m_privilege)) != OVARO_MSG_OK)
        return rc;
    return readPersonGroups(*object, m_privilege);
}

void OvaroAddRoleRequestMessage::addMenuPrivilegeID(int id) { m_privilege.addMenuPrivilegeID(id); }
void OvaroAddRoleRequestMessage::addMenuPrivilegeID(const std::vector<int>& ids) { m_privilege.addMenuPrivilegeID(ids); }

int OvaroAddRoleRequestMessage::getMenuPrivilegeID(std::vector<int>& out)
{
    out = m_privilege.getMenuPrivilegeID();
    return static_cast<int>(out.size());
}

void OvaroAddRoleRequestMessage::addChannelPrivilegeID(int channel, int privilege)
{
    m_privilege.addChannelPrivilegeID(channel, privilege);
}

void OvaroAddRoleRequestMessage::addChannelPrivilegeID(int channel, const std::vector<int>& privileges)
{
    m_privilege.addChannelPrivilegeID(channel, privileges);
}

int OvaroAddRoleRequestMessage::getChannelID(std::vector<int>& out)
{
    out = m_privilege.getChannel();
    return static_cast<int>(out.size());
}

int OvaroAddRoleRequestMessage::getChannelPrivilegeID(int channel, std::vector<int>& out) const
{
    return m_privilege.getChannelPrivilegeID(channel, out);
}

std::vector<int>& OvaroAddRoleRequestMessage::getPersonGroupList() { return m_privilege.getPersonGroupList(); }
void OvaroAddRoleRequestMessage::addPersonGroup(int id) { m_privilege.addPersonGroup(id); }
void OvaroAddRoleRequestMessage::setPersonGroupList(const std::vector<int>& ids) { m_privilege.setPersonGroupList(ids); }

std::vector<ST_MSGPersonGroupIDInfo>& OvaroAddRoleRequestMessage::getPersonGroupInfoList()
{
    return m_privilege.m_vecPersonGroupInfo;
}

void OvaroAddRoleRequestMessage::addPersonGroupInfo(const ST_MSGPersonGroupIDInfo& info)
{
    m_privilege.addPersonGroupInfo(info);
}

void OvaroAddRoleRequestMessage::setPersonGroupList(const std::vector<ST_MSGPersonGroupIDInfo>& grants)
{
    m_privilege.m_vecPersonGroupInfo = grants;
}

OvaroAddRoleResponseMessage::OvaroAddRoleResponseMessage() { m_strCmd = "add_role"; }
OvaroAddRoleResponseMessage::~OvaroAddRoleResponseMessage() = default;
