#include "OvaroLoginKeyMessage.h"

#include "LoginJson.h"

using namespace ovaro::msg;
using namespace ovaro::login;

OvaroLoginKeyRequestMessage::OvaroLoginKeyRequestMessage() { m_strCmd = "get_login_key"; }
OvaroLoginKeyRequestMessage::~OvaroLoginKeyRequestMessage() = default;

int OvaroLoginKeyRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr)
{
    return OVARO_MSG_OK;
}

OvaroLoginKeyResponseMessage::OvaroLoginKeyResponseMessage() { m_strCmd = "get_login_key"; }
OvaroLoginKeyResponseMessage::~OvaroLoginKeyResponseMessage() = default;

int OvaroLoginKeyResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    JsonObject::Ptr data;
    if (!readValue(root->get("Data"), data) || data.isNull())
        return -1;
    return takeValue(*data, "Key", m_strKey);
}

int OvaroLoginKeyResponseMessage::toJson()
{
    int rc = OvaroResponseMessage::toJson();
    JsonObject::Ptr data = newObject();
    data->set("Key", m_strKey);
    m_objJson.set("Data", data);
    return rc;
}
