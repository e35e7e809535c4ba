#include "OvaroModifyRoleRequestMessage.h"
#include "LoginJson.h"

using namespace ovaro::login;

OvaroModifyRoleRequestMessage::OvaroModifyRoleRequestMessage() { m_strCmd = "modify_role"; }
OvaroModifyRoleRequestMessage::~OvaroModifyRoleRequestMessage() = default;

void OvaroModifyRoleRequestMessage::toSubJson(Poco::JSON::Object& role) { role.set("ID", m_role.get_id()); }

int OvaroModifyRoleRequestMessage::parse(const std::string& text, Poco::JSON::Object::Ptr root)
{
    int id = 0;
    int rc = takeNestedId(root, "Role", id);
    if (rc != OVARO_MSG_OK)
        return rc;
    m_role.set_id(id);
    return OvaroAddRoleRequestMessage::parse(text, root);
}

OvaroModifyRoleResponseMessage::OvaroModifyRoleResponseMessage() { m_strCmd = "modify_role"; }
OvaroModifyRoleResponseMessage::~OvaroModifyRoleResponseMessage() = default;
