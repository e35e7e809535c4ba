#include "OvaroGetRoleMessage.h"
#include "LoginRecordSchemas.h"

using namespace ovaro::msg;
using namespace ovaro::login;

namespace {

// The role's code travels as "code" in lower case. Read in the order Name,
// Note, OrgID, AutoChannelPrivilege, code, ID; written with ID after OrgID.
OVARO_DEFINE_RECORD_SCHEMA(roleEntrySchema, OvaroRole,
    OVARO_GET("Name", role_name, Req, 1),
    OVARO_GET("Note", role_note, Req, 2),
    OVARO_GET("OrgID", group_id, Req, 3),
    OVARO_GET("AutoChannelPrivilege", auto_channel_privilege, Opt, 5),
    OVARO_GET("code", code, Opt, 6),
    OVARO_GET("ID", id, Req, 4))

OVARO_DEFINE_RECORD_SCHEMA(roleMenuSchema, OvaroMenuPrivilege,
    OVARO_GET("Name", menu_privilege_name, Req, 1),
    OVARO_GET("Code", menu_privilege_code, Req, 2),
    OVARO_GET("Note", menu_privilege_note, Req, 4),
    OVARO_GET("ID", id, Req, 3))

template <class T>
int copyList(const std::map<int, std::vector<T>>& map, int id, std::vector<T>& out)
{
    out.clear();
    auto it = map.find(id);
    if (it != map.end())
        out = it->second;
    return static_cast<int>(out.size());
}

} // namespace

OvaroGetRoleRequestMessage::OvaroGetRoleRequestMessage() { m_strCmd = "get_role"; }
OvaroGetRoleRequestMessage::~OvaroGetRoleRequestMessage() = default;

namespace {

// Both objects are looked up before the keys of either.
int checkGetRole(const JsonObject& root)
{
    return KeyCheck(root)
        .keys({}, {"Data"})
        .keys({"Data"}, {"QueryInfo", "PageInfo"})
        .keys({"Data", "QueryInfo"}, {"ID"})
        .keys({"Data", "PageInfo"}, {"Page", "PageSize"})
        .result();
}

} // namespace

OVARO_DEFINE_CHECKED_BODY(OvaroGetRoleRequestMessage, OvaroRequestMessage,
    checkGetRole(*root),
    OVARO_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req, OVARO_KEY("ID", m_nRoleID, Req)),
        OVARO_OBJECT("PageInfo", Req,
            OVARO_KEY("Page", m_nPage, Req),
            OVARO_KEY("PageSize", m_nPageSize, Req))))

OvaroGetRoleResponseMessage::OvaroGetRoleResponseMessage() { m_strCmd = "get_role"; }
OvaroGetRoleResponseMessage::~OvaroGetRoleResponseMessage() = default;

int OvaroGetRoleResponseMessage::getRole(std::vector<OvaroRole>& out) const
{
    out = m_vecRole;
    return static_cast<int>(out.size());
}

void OvaroGetRoleResponseMessage::addMenuPrivilege(int roleId, const OvaroMenuPrivilege& privilege)
{
    m_mapMenuPrivilege[roleId].push_back(privilege);
}

void OvaroGetRoleResponseMessage::addMenuPrivilege(int roleId, const std::vector<OvaroMenuPrivilege>& list)
{
    m_mapMenuPrivilege[roleId] = list;
}

int OvaroGetRoleResponseMessage::getMenuPrivilege(int roleId, std::vector<OvaroMenuPrivilege>& out) const
{
    return copyList(m_mapMenuPrivilege, roleId, out);
}

void OvaroGetRoleResponseMessage::addChannelPrivilege(int menuPrivilegeId, const OvaroChannelPrivilege& privilege)
{
    ovaro::appendChannelPrivilegeOnce(m_mapChannelPrivilege, menuPrivilegeId, privilege);
}

void OvaroGetRoleResponseMessage::addChannelPrivilege(int menuPrivilegeId,
                                                      const std::vector<OvaroChannelPrivilege>& list)
{
    m_mapChannelPrivilege[menuPrivilegeId] = list;
}

int OvaroGetRoleResponseMessage::getChannelPrivilege(int menuPrivilegeId,
                                                     std::vector<OvaroChannelPrivilege>& out) const
{
    return copyList(m_mapChannelPrivilege, menuPrivilegeId, out);
}

void OvaroGetRoleResponseMessage::clear()
{
    m_vecRole.clear();
    m_mapMenuPrivilege.clear();
    m_mapChannelPrivilege.clear();
}

int OvaroGetRoleResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root)
                 .keys({}, {"Data"})
                 .keys({"Data"}, {"RoleList", "PageInfo"})
                 .keys({"Data", "PageInfo"}, {"Page", "Pages", "PageSize", "SelfSize", "TotalSize"})
                 .result();
    if (rc != OVARO_MSG_OK)
        return rc;
    JsonObject::Ptr data = root->getObject("Data");
    int figures[5];
    JsonArray::Ptr roles;
    if ((rc = readPageFigures(*data->getObject("PageInfo"), figures)) != OVARO_MSG_OK ||
        (rc = childArray(*data, "RoleList", roles)) != OVARO_MSG_OK)
        return rc;
    m_nPage = figures[0];
    m_nPages = figures[1];
    m_nPageSize = figures[2];
    m_nSelfSize = figures[3];
    m_nTotalSize = figures[4];
    for (std::size_t i = 0; i < roles->size(); ++i) {
        JsonObject::Ptr role;
        if ((rc = elementObject(*roles, i, "RoleList", role)) != OVARO_MSG_OK ||
            (rc = parseRole(*role)) != OVARO_MSG_OK)
            return rc;
    }
    return OVARO_MSG_OK;
}

int OvaroGetRoleResponseMessage::parseRole(const Poco::JSON::Object& object)
{
    OvaroRole role;
    JsonArray::Ptr menus;
    int rc = roleEntrySchema().read(role, object);
    if (rc == OVARO_MSG_OK)
        rc = childArray(object, "MenuPrivilegeList", menus);
    if (rc != OVARO_MSG_OK)
        return rc;
    addRole(role);
    for (std::size_t i = 0; i < menus->size(); ++i) {
        JsonObject::Ptr item;
        OvaroMenuPrivilege menu;
        JsonArray::Ptr channels;
        if ((rc = elementObject(*menus, i, "MenuPrivilegeList", item)) != OVARO_MSG_OK ||
            (rc = roleMenuSchema().read(menu, *item)) != OVARO_MSG_OK ||
            (rc = childArray(*item, "ChannelPrivilegeList", channels)) != OVARO_MSG_OK)
            return rc;
        addMenuPrivilege(role.get_id(), menu);
        for (std::size_t k = 0; k < channels->size(); ++k) {
            JsonObject::Ptr channel;
            OvaroChannelPrivilege privilege;
            if ((rc = elementObject(*channels, k, "ChannelPrivilegeList", channel)) != OVARO_MSG_OK ||
                (rc = channelPrivilegeSchema().read(privilege, *channel)) != OVARO_MSG_OK)
                return rc;
            addChannelPrivilege(menu.get_id(), privilege);
        }
    }
    return OVARO_MSG_OK;
}

int OvaroGetRoleResponseMessage::toJson()
{
    OvaroResponseMessage::toJson();
    JsonArray::Ptr roles = new JsonArray;
    for (OvaroRole& role : m_vecRole) {
        JsonObject::Ptr r = newObject();
        roleEntrySchema().write(role, *r);
        JsonArray::Ptr menus = new JsonArray;
        auto held = m_mapMenuPrivilege.find(role.get_id());
        if (held != m_mapMenuPrivilege.end()) {
            for (OvaroMenuPrivilege menu : held->second) {
                JsonObject::Ptr m = newObject();
                roleMenuSchema().write(menu, *m);
                JsonArray::Ptr channels = new JsonArray;
                auto granted = m_mapChannelPrivilege.find(menu.get_id());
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
        r->set("MenuPrivilegeList", menus);
        roles->add(r);
    }
    JsonObject::Ptr data = newObject();
    data->set("PageInfo", writePageFigures(m_nPage, m_nPages, m_nPageSize, m_nSelfSize, m_nTotalSize));
    data->set("RoleList", roles);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}
