#include "OvaroAddOrgaRequestMessage.h"
#include "LoginJson.h"

using namespace ovaro::msg;
using namespace ovaro::login;

namespace {

// The server gives the id, so it is not part of the body.
OVARO_DEFINE_RECORD_SCHEMA(addOrgaSchema, OvaroGroup,
    OVARO_GET("Name", group_name, Req),
    OVARO_GET("Code", group_code, Req),
    OVARO_GET("ParentID", group_parent_id, Req),
    OVARO_GET("ContactName", group_contact_name),
    OVARO_GET("ContactPhone", group_contact_phone),
    OVARO_GET("Address", group_address))

} // namespace

OvaroAddOrgaRequestMessage::OvaroAddOrgaRequestMessage()
{
    m_strCmd = "add_organization";
    m_group.set_id(0);
}

OvaroAddOrgaRequestMessage::~OvaroAddOrgaRequestMessage() = default;

void OvaroAddOrgaRequestMessage::toSubJson(Poco::JSON::Object&) {}

int OvaroAddOrgaRequestMessage::toJson()
{
    OvaroRequestMessage::toJson();
    JsonObject::Ptr orga = newObject();
    toSubJson(*orga);
    addOrgaSchema().write(m_group, *orga);
    JsonObject::Ptr data = newObject();
    data->set("Orga", orga);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

int OvaroAddOrgaRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root)
                 .keys({}, {"Data"})
                 .keys({"Data"}, {"Orga"})
                 .keys({"Data", "Orga"}, {"Name", "Code", "ParentID"})
                 .result();
    if (rc != OVARO_MSG_OK)
        return rc;
    OvaroGroup group = m_group;
    if ((rc = addOrgaSchema().read(group, *root->getObject("Data")->getObject("Orga"))) != OVARO_MSG_OK)
        return rc;
    m_group = group;
    return OVARO_MSG_OK;
}

OvaroAddOrgaResponseMessage::OvaroAddOrgaResponseMessage() { m_strCmd = "add_organization"; }
OvaroAddOrgaResponseMessage::~OvaroAddOrgaResponseMessage() = default;
