#include "OvaroGetOrgaMessage.h"

using namespace ovaro::msg;
using namespace ovaro::login;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(orgaEntrySchema, OvaroGroup,
    OVARO_GET("Name", group_name, Req),
    OVARO_GET("Code", group_code, Req),
    OVARO_GET("ID", id, Req),
    OVARO_GET("ParentID", group_parent_id, Req),
    OVARO_GET("ContactName", group_contact_name),
    OVARO_GET("ContactPhone", group_contact_phone),
    OVARO_GET("Address", group_address))

} // namespace

OvaroGetOrgaRequestMessage::OvaroGetOrgaRequestMessage() { m_strCmd = "get_organization"; }
OvaroGetOrgaRequestMessage::~OvaroGetOrgaRequestMessage() = default;

int OvaroGetOrgaRequestMessage::toJson()
{
    OvaroRequestMessage::toJson();
    JsonObject::Ptr query = newObject();
    if (m_nUserID != 0)
        query->set("UserID", m_nUserID);
    else if (m_nRoleID != 0)
        query->set("RoleID", m_nRoleID);
    JsonObject::Ptr data = newObject();
    data->set("QueryInfo", query);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

int OvaroGetOrgaRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    JsonObject::Ptr data;
    JsonObject::Ptr query;
    int rc = takeData(root, data);
    if (rc == OVARO_MSG_OK)
        rc = takeObject(*data, "QueryInfo", query);
    if (rc != OVARO_MSG_OK)
        return rc;
    if (query->has("UserID") && !query->isNull("UserID"))
        return takeValue(*query, "UserID", m_nUserID);
    return takeOptional(*query, "RoleID", m_nRoleID);
}

OvaroGetOrgaResponseMessage::OvaroGetOrgaResponseMessage() { m_strCmd = "get_organization"; }
OvaroGetOrgaResponseMessage::~OvaroGetOrgaResponseMessage() = default;

// Entries are taken in order until the first one that lacks a key.
OVARO_DEFINE_CHECKED_BODY(OvaroGetOrgaResponseMessage, OvaroResponseMessage,
    requirePath(*root, {"Data"}),
    OVARO_DATA(Req | CheckFirst,
        OVARO_RECORDS("OrgList", m_vecOrga, orgaEntrySchema(), Req)))
