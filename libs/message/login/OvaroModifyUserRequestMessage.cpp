#include "OvaroModifyUserRequestMessage.h"
#include "LoginJson.h"

using namespace ovaro::login;

OvaroModifyUserRequestMessage::OvaroModifyUserRequestMessage() { m_strCmd = "modify_user"; }
OvaroModifyUserRequestMessage::~OvaroModifyUserRequestMessage() = default;

void OvaroModifyUserRequestMessage::toSubJson(Poco::JSON::Object& user) { user.set("ID", m_user.get_id()); }

int OvaroModifyUserRequestMessage::parse(const std::string& text, Poco::JSON::Object::Ptr root)
{
    int id = 0;
    int rc = takeNestedId(root, "User", id);
    if (rc != OVARO_MSG_OK)
        return rc;
    m_user.set_id(id);
    return OvaroAddUserRequestMessage::parse(text, root);
}

OvaroModifyUserResponseMessage::OvaroModifyUserResponseMessage() { m_strCmd = "modify_user"; }
OvaroModifyUserResponseMessage::~OvaroModifyUserResponseMessage() = default;
