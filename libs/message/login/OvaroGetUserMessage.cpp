#include "OvaroGetUserMessage.h"
#include "LoginRecordSchemas.h"

using namespace ovaro::msg;
using namespace ovaro::login;

OvaroGetUserRequestMessage::OvaroGetUserRequestMessage() { m_strCmd = "get_user"; }
OvaroGetUserRequestMessage::~OvaroGetUserRequestMessage() = default;

namespace {

// Both objects are looked up before the keys of either.
int checkGetUser(const JsonObject& root)
{
    return KeyCheck(root)
        .keys({}, {"Data"})
        .keys({"Data"}, {"QueryInfo", "PageInfo"})
        .keys({"Data", "QueryInfo"}, {"UserName", "UserID", "QueryType", "OrgID", "RoleID"})
        .keys({"Data", "PageInfo"}, {"Page", "PageSize"})
        .result();
}

} // namespace

OVARO_DEFINE_CHECKED_BODY(OvaroGetUserRequestMessage, OvaroRequestMessage,
    checkGetUser(*root),
    OVARO_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req,
            OVARO_KEY("UserName", m_strUserName, Req),
            OVARO_KEY("UserID", m_nUserID, Req),
            OVARO_KEY("QueryType", m_nQueryType, Req),
            OVARO_KEY("OrgID", m_nOrgID, Req),
            OVARO_KEY("RoleID", m_nRoleID, Req)),
        OVARO_OBJECT("PageInfo", Req,
            OVARO_KEY("Page", m_nPage, Req),
            OVARO_KEY("PageSize", m_nPageSize, Req))))

namespace {

// Read in the order Name, Pwd, Note, ID, LevelID, OrgID, RoleID; written with
// OrgID and LevelID before ID.
OVARO_DEFINE_RECORD_SCHEMA(listedUserSchema, OvaroUser,
    OVARO_GET("Name", user_name, Req, 1),
    OVARO_GET("Pwd", user_pwd, Req, 2),
    OVARO_GET("Note", user_note, Req, 3),
    OVARO_GET("ID", id, Req, 6),
    OVARO_GET("LevelID", level_id, Req, 5),
    OVARO_GET("OrgID", group_id, Req, 4),
    OVARO_GET("RoleID", role_id, Req, 7),
    OVARO_GET("AuthenticationType", authentication_type, Opt, 8),
    OVARO_GET("PlaybackLimitTime", playback_limit_time, Opt, 9))

// The menu's own entry; "Note" is read before "ID" and written after it.
OVARO_DEFINE_RECORD_SCHEMA(menuEntrySchema, OvaroMenuPrivilege,
    OVARO_GET("Name", menu_privilege_name, Req, 1),
    OVARO_GET("Code", menu_privilege_code, Req, 2),
    OVARO_GET("Note", menu_privilege_note, Req, 4),
    OVARO_GET("ID", id, Req, 3),
    OVARO_GET("MenuClass", menu_privilege_class, Opt, 5),
    OVARO_GET("MenuDefaultType", menu_privilege_type, Opt, 6),
    OVARO_GET("MenuDefaultOrder", menu_privilege_order, Opt, 7))

// What the user made of the menu.
OVARO_DEFINE_RECORD_SCHEMA(menuCustomSchema, OvaroUserMenuPrivilege,
    OVARO_GET("MenuCustomType", menu_privilege_type),
    OVARO_GET("MenuCustomOrder", menu_privilege_order))

template <class T>
int copyList(const std::map<int, std::vector<T>>& map, int id, std::vector<T>& out)
{
    out.clear();
    auto it = map.find(id);
    if (it == map.end())
        return -3;
    out = it->second;
    return 0;
}

} // namespace

OvaroGetUserResponseMessage::OvaroGetUserResponseMessage() { m_strCmd = "get_user"; }
OvaroGetUserResponseMessage::~OvaroGetUserResponseMessage() = default;

int OvaroGetUserResponseMessage::getUser(std::vector<OvaroUser>& out) const
{
    out = m_vecUser;
    return static_cast<int>(out.size());
}

void OvaroGetUserResponseMessage::addUser(const OvaroUser& user) { m_vecUser.push_back(user); }

void OvaroGetUserResponseMessage::addMenuPrivilege(int userId, const std::vector<ST_MSGUserMenuPrivilege>& list)
{
    m_mapMenuPrivilege[userId] = list;
}

void OvaroGetUserResponseMessage::addMenuPrivilege(int userId, const ST_MSGUserMenuPrivilege& entry)
{
    m_mapMenuPrivilege[userId].push_back(entry);
}

int OvaroGetUserResponseMessage::getMenuPrivilege(int userId, std::vector<ST_MSGUserMenuPrivilege>& out) const
{
    return copyList(m_mapMenuPrivilege, userId, out);
}

void OvaroGetUserResponseMessage::addChannelPrivilege(int menuPrivilegeId, const OvaroChannelPrivilege& privilege)
{
    ovaro::appendChannelPrivilegeOnce(m_mapChannelPrivilege, menuPrivilegeId, privilege);
}

void OvaroGetUserResponseMessage::addChannelPrivilege(int menuPrivilegeId,
                                                      const std::vector<OvaroChannelPrivilege>& list)
{
    m_mapChannelPrivilege[menuPrivilegeId] = list;
}

int OvaroGetUserResponseMessage::getChannelPrivilege(int menuPrivilegeId,
                                                     std::vector<OvaroChannelPrivilege>& out) const
{
    return copyList(m_mapChannelPrivilege, menuPrivilegeId, out);
}

void OvaroGetUserResponseMessage::clear()
{
    m_vecUser.clear();
    m_mapMenuPrivilege.clear();
    m_mapChannelPrivilege.clear();
}

int OvaroGetUserResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root)
                 .keys({}, {"Data"})
                 .keys({"Data"}, {"UserList", "PageInfo"})
                 .keys({"Data", "PageInfo"}, {"Page", "Pages", "PageSize", "SelfSize", "TotalSize"})
                 .result();
    if (rc != OVARO_MSG_OK)
        return rc;
    JsonObject::Ptr data = root->getObject("Data");
    JsonObject::Ptr page = data->getObject("PageInfo");
    int figures[5];
    if ((rc = readPageFigures(*page, figures)) != OVARO_MSG_OK)
        return rc;
    JsonArray::Ptr users;
    if ((rc = childArray(*data, "UserList", users)) != OVARO_MSG_OK)
        return rc;
    m_nPage = figures[0];
    m_nPages = figures[1];
    m_nPageSize = figures[2];
    m_nSelfSize = figures[3];
    m_nTotalSize = figures[4];
    for (std::size_t i = 0; i < users->size(); ++i) {
        JsonObject::Ptr user;
        if ((rc = elementObject(*users, i, "UserList", user)) != OVARO_MSG_OK ||
            (rc = parseUser(*user)) != OVARO_MSG_OK)
            return rc;
    }
    return OVARO_MSG_OK;
}

int OvaroGetUserResponseMessage::parseUser(const Poco::JSON::Object& object)
{
    OvaroUser user;
    int rc = listedUserSchema().read(user, object);
    if (rc != OVARO_MSG_OK)
        return rc;
    addUser(user);
    JsonArray::Ptr menus;
    if ((rc = childArray(object, "MenuPrivilegeList", menus)) != OVARO_MSG_OK)
        return rc;
    for (std::size_t i = 0; i < menus->size(); ++i) {
        JsonObject::Ptr menu;
        if ((rc = elementObject(*menus, i, "MenuPrivilegeList", menu)) != OVARO_MSG_OK ||
            (rc = parseMenuPrivilege(user.get_id(), *menu)) != OVARO_MSG_OK)
            return rc;
    }
    return OVARO_MSG_OK;
}

int OvaroGetUserResponseMessage::parseMenuPrivilege(int userId, const Poco::JSON::Object& object)
{
    ST_MSGUserMenuPrivilege entry;
    int rc = menuEntrySchema().read(entry.menuPrivilege, object);
    if (rc == OVARO_MSG_OK)
        rc = menuCustomSchema().read(entry.userMenuPrivilege, object);
    if (rc != OVARO_MSG_OK)
        return rc;
    addMenuPrivilege(userId, entry);
    const int menuId = entry.menuPrivilege.get_id();
    JsonArray::Ptr channels;
    if ((rc = childArray(object, "ChannelPrivilegeList", channels)) != OVARO_MSG_OK)
        return rc;
    for (std::size_t i = 0; i < channels->size(); ++i) {
        JsonObject::Ptr channel;
        OvaroChannelPrivilege privilege;
        if ((rc = elementObject(*channels, i, "ChannelPrivilegeList", channel)) != OVARO_MSG_OK ||
            (rc = channelPrivilegeSchema().read(privilege, *channel)) != OVARO_MSG_OK)
            return rc;
        addChannelPrivilege(menuId, privilege);
    }
    return OVARO_MSG_OK;
}

int OvaroGetUserResponseMessage::toJson()
{
    OvaroResponseMessage::toJson();
    JsonObject::Ptr page = writePageFigures(m_nPage, m_nPages, m_nPageSize, m_nSelfSize, m_nTotalSize);

    JsonArray::Ptr users = new JsonArray;
    for (OvaroUser& user : m_vecUser) {
        JsonObject::Ptr u = newObject();
        listedUserSchema().write(user, *u);
        JsonArray::Ptr menus = new JsonArray;
        auto held = m_mapMenuPrivilege.find(user.get_id());
        if (held != m_mapMenuPrivilege.end()) {
            for (const ST_MSGUserMenuPrivilege& entry : held->second) {
                JsonObject::Ptr m = newObject();
                menuEntrySchema().write(entry.menuPrivilege, *m);
                menuCustomSchema().write(entry.userMenuPrivilege, *m);
                JsonArray::Ptr channels = new JsonArray;
                auto granted = m_mapChannelPrivilege.find(const_cast<OvaroMenuPrivilege&>(entry.menuPrivilege).get_id());
                if (granted != m_mapChannelPrivilege.end()) {
                    for (const OvaroChannelPrivilege& privilege : granted->second) {
                        JsonObject::Ptr c = newObject();
                        channelPrivilegeSchema().write(privilege, *c);
                        channels->add(c);
                    }
                }
                m->set("ChannelPrivilegeList", channels);
                menus->add(m);
            }
        }
        u->set("MenuPrivilegeList", menus);
        users->add(u);
    }
    JsonObject::Ptr data = newObject();
    data->set("PageInfo", page);
    data->set("UserList", users);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}
