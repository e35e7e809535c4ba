#include "OvaroModifyOrgaRequestMessage.h"
#include "LoginJson.h"

using namespace ovaro::login;

OvaroModifyOrgaRequestMessage::OvaroModifyOrgaRequestMessage() { m_strCmd = "modify_organization"; }
OvaroModifyOrgaRequestMessage::~OvaroModifyOrgaRequestMessage() = default;

void OvaroModifyOrgaRequestMessage::toSubJson(Poco::JSON::Object& orga) { orga.set("ID", m_group.get_id()); }

int OvaroModifyOrgaRequestMessage::parse(const std::string& text, Poco::JSON::Object::Ptr root)
{
    int id = 0;
    int rc = takeNestedId(root, "Orga", id);
    if (rc != OVARO_MSG_OK)
        return rc;
    m_group.set_id(id);
    return OvaroAddOrgaRequestMessage::parse(text, root);
}

OvaroModifyOrgaResponseMessage::OvaroModifyOrgaResponseMessage() { m_strCmd = "modify_organization"; }
OvaroModifyOrgaResponseMessage::~OvaroModifyOrgaResponseMessage() = default;
