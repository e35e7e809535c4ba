#include "OvaroAddUserRequestMessage.h"
#include "OvaroPrivilegeInfoJson.h"

using namespace ovaro::msg;
using namespace ovaro::login;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(addUserSchema, OvaroUser,
    OVARO_GET("Name", user_name, Req),
    OVARO_GET("Pwd", user_pwd, Req),
    OVARO_GET("Note", user_note, Req),
    OVARO_GET("OrgID", group_id, Req),
    OVARO_GET("LevelID", level_id, Req),
    OVARO_GET("RoleID", role_id, Req),
    OVARO_GET("AuthenticationType", authentication_type),
    OVARO_GET("PlaybackLimitTime", playback_limit_time))

OVARO_DEFINE_RECORD_SCHEMA(userMenuSchema, OvaroUserMenuPrivilege,
    OVARO_GET("ID", menu_privilege_id),
    OVARO_GET("MenuType", menu_privilege_type),
    OVARO_GET("MenuOrder", menu_privilege_order))

} // namespace

OvaroAddUserRequestMessage::OvaroAddUserRequestMessage() { m_strCmd = "add_user"; }
OvaroAddUserRequestMessage::~OvaroAddUserRequestMessage() = default;

void OvaroAddUserRequestMessage::toSubJson(Poco::JSON::Object&) {}

int OvaroAddUserRequestMessage::toJson()
{
    OvaroRequestMessage::toJson();
    JsonObject::Ptr user = newObject();
    toSubJson(*user);
    addUserSchema().write(m_user, *user);
    JsonArray::Ptr menus = new JsonArray;
    for (const OvaroUserMenuPrivilege& menu : m_privilege.getUserMenuPrivilege()) {
        JsonObject::Ptr item = newObject();
        userMenuSchema().write(menu, *item);
        menus->add(item);
    }
    user->set("MenuPrivilegeList", menus);
    user->set("ChannelPrivilegeList", channelPrivilegesJson(m_privilege));
    user->set("PersonGroupList", writeValue(m_privilege.getPersonGroupList()));
    user->set("PersonGroupList2", personGroupGrantsJson(m_privilege.m_vecPersonGroupInfo));
    JsonObject::Ptr data = newObject();
    data->set("User", user);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

int OvaroAddUserRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root)
                 .keys({}, {"Data"})
                 .keys({"Data"}, {"User"})
                 .keys({"Data", "User"}, {"Name", "Pwd", "Note", "OrgID", "LevelID", "RoleID", "MenuPrivilegeList",
                                          "ChannelPrivilegeList"})
                 .result();
    if (rc != OVARO_MSG_OK)
        return rc;
    JsonObject::Ptr object = root->getObject("Data")->getObject("User");

    OvaroUser user = m_user;
    if ((rc = addUserSchema().read(user, *object)) != OVARO_MSG_OK)
        return rc;
    JsonArray::Ptr menus;
    JsonArray::Ptr channels;
    if ((rc = childArray(*object, "MenuPrivilegeList", menus)) != OVARO_MSG_OK ||
        (rc = childArray(*object, "ChannelPrivilegeList", channels)) != OVARO_MSG_OK)
        return rc;
    std::vector<OvaroUserMenuPrivilege> read;
    for (std::size_t i = 0; i < menus->size(); ++i) {
        JsonObject::Ptr item;
        OvaroUserMenuPrivilege menu;
        if ((rc = elementObject(*menus, i, "MenuPrivilegeList", item)) != OVARO_MSG_OK ||
            (rc = userMenuSchema().read(menu, *item)) != OVARO_MSG_OK)
            return rc;
        read.push_back(menu);
    }
    m_user = user;
    for (const OvaroUserMenuPrivilege& menu : read)
        m_privilege.addUserMenuPrivilege(menu);
    if ((rc = readChannelPrivileges(*channels, m_privilege)) != OVARO_MSG_OK)
        return rc;
    return readPersonGroups(*object, m_privilege);
}

void OvaroAddUserRequestMessage::addUserMenuPrivilege(const OvaroUserMenuPrivilege& privilege)
{
    m_privilege.addUserMenuPrivilege(privilege);
}

void OvaroAddUserRequestMessage::addUserMenuPrivilege(const std::vector<OvaroUserMenuPrivilege>& privileges)
{
    m_privilege.addUserMenuPrivilege(privileges);
}

int OvaroAddUserRequestMessage::getUserMenuPrivilege(std::vector<OvaroUserMenuPrivilege>& out)
{
    out = m_privilege.getUserMenuPrivilege();
    return static_cast<int>(out.size());
}

void OvaroAddUserRequestMessage::addChannelPrivilegeID(int channel, int privilege)
{
    m_privilege.addChannelPrivilegeID(channel, privilege);
}

void OvaroAddUserRequestMessage::addChannelPrivilegeID(int channel, const std::vector<int>& privileges)
{
    m_privilege.addChannelPrivilegeID(channel, privileges);
}

int OvaroAddUserRequestMessage::getChannelPrivilegeID(int channel, std::vector<int>& out) const
{
    return m_privilege.getChannelPrivilegeID(channel, out);
}

int OvaroAddUserRequestMessage::getChannelPrivilegeID(std::map<int, std::vector<int>>& out) const
{
    return m_privilege.getChannelPrivilegeID(out);
}

int OvaroAddUserRequestMessage::getChannelID(std::vector<int>& out)
{
    out = m_privilege.getChannel();
    return static_cast<int>(out.size());
}

void OvaroAddUserRequestMessage::removeChannelPrivilegeByID(int channel) { m_privilege.removeChannelPrivilegeByID(channel); }

void OvaroAddUserRequestMessage::addPersonGroup(int id) { m_privilege.addPersonGroup(id); }
void OvaroAddUserRequestMessage::setPersonGroupList(const std::vector<int>& ids) { m_privilege.setPersonGroupList(ids); }
std::vector<int>& OvaroAddUserRequestMessage::getPersonGroupList() { return m_privilege.getPersonGroupList(); }

void OvaroAddUserRequestMessage::addPersonGroupInfo(const ST_MSGPersonGroupIDInfo& info)
{
    m_privilege.addPersonGroupInfo(info);
}

void OvaroAddUserRequestMessage::setPersonGroupList(const std::vector<ST_MSGPersonGroupIDInfo>& grants)
{
    m_privilege.m_vecPersonGroupInfo = grants;
}

std::vector<ST_MSGPersonGroupIDInfo>& OvaroAddUserRequestMessage::getPersonGroupInfoList()
{
    return m_privilege.m_vecPersonGroupInfo;
}

void OvaroAddUserRequestMessage::addMenuPrivilegeID(int id) { m_privilege.addMenuPrivilegeID(id); }
void OvaroAddUserRequestMessage::addMenuPrivilegeID(const std::vector<int>& ids) { m_privilege.addMenuPrivilegeID(ids); }

int OvaroAddUserRequestMessage::getMenuPrivilegeID(std::vector<int>& out)
{
    out = m_privilege.getMenuPrivilegeID();
    return static_cast<int>(out.size());
}

OvaroAddUserResponseMessage::OvaroAddUserResponseMessage() { m_strCmd = "add_user"; }
OvaroAddUserResponseMessage::~OvaroAddUserResponseMessage() = default;
