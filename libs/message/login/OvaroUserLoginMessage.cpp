#include "OvaroUserLoginMessage.h"

#include "LoginJson.h"

using namespace ovaro::msg;
using namespace ovaro::login;

namespace {

// The "Data" object, or null when the root has none (no log line).
JsonObject::Ptr dataObject(const Poco::JSON::Object::Ptr& root)
{
    JsonObject::Ptr data;
    if (root.isNull() || !readValue(root->get("Data"), data))
        return nullptr;
    return data;
}

} // namespace

// ---- user_login ----

OvaroLoginRequestMessage::OvaroLoginRequestMessage() { m_strCmd = "user_login"; }
OvaroLoginRequestMessage::~OvaroLoginRequestMessage() = default;

int OvaroLoginRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root)
                 .keys({}, {"Data"})
                 .keys({"Data"}, {"User", "Type", "Token", "Value", "Key", "Forced"})
                 .result();
    if (rc != OVARO_MSG_OK)
        return rc;
    const JsonObject& data = *root->getObject("Data");
    // Read into a copy so that a bad value leaves the message as it was.
    OvaroLoginRequestMessage read(*this);
    if ((rc = takeValue(data, "User", read.m_strUser)) != OVARO_MSG_OK ||
        (rc = takeValue(data, "Type", read.m_nType)) != OVARO_MSG_OK ||
        (rc = takeValue(data, "Token", read.m_strToken)) != OVARO_MSG_OK ||
        (rc = takeValue(data, "Value", read.m_strValue)) != OVARO_MSG_OK ||
        (rc = takeValue(data, "Key", read.m_strKey)) != OVARO_MSG_OK ||
        (rc = takeValue(data, "Forced", read.m_bForced)) != OVARO_MSG_OK ||
        (rc = takeOptional(data, "IP", read.m_strIP)) != OVARO_MSG_OK ||
        (rc = takeOptional(data, "Port", read.m_nPort)) != OVARO_MSG_OK ||
        (rc = takeOptional(data, "AuthenticationType", read.m_nAuthenticationType)) != OVARO_MSG_OK)
        return rc;
    m_strUser = read.m_strUser;
    m_nType = read.m_nType;
    m_strToken = read.m_strToken;
    m_strValue = read.m_strValue;
    m_strKey = read.m_strKey;
    m_bForced = read.m_bForced;
    m_strIP = read.m_strIP;
    m_nPort = read.m_nPort;
    m_nAuthenticationType = read.m_nAuthenticationType;
    return OVARO_MSG_OK;
}

int OvaroLoginRequestMessage::toJson()
{
    int rc = OvaroRequestMessage::toJson();
    JsonObject::Ptr data = newObject();
    data->set("User", m_strUser);
    data->set("Type", m_nType);
    data->set("Token", m_strToken);
    data->set("Value", m_strValue);
    data->set("Key", m_strKey);
    data->set("Forced", m_bForced);
    if (!m_strIP.empty())
        data->set("IP", m_strIP);
    if (m_nPort > 0)
        data->set("Port", m_nPort);
    data->set("AuthenticationType", m_nAuthenticationType);
    m_objJson.set("Data", data);
    return rc;
}

OvaroLoginResponseMessage::OvaroLoginResponseMessage() { m_strCmd = "user_login"; }
OvaroLoginResponseMessage::~OvaroLoginResponseMessage() = default;

int OvaroLoginResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root).keys({}, {"Data"}).keys({"Data"}, {"UserID"}).result();
    if (rc != OVARO_MSG_OK)
        return rc;
    const JsonObject& data = *root->getObject("Data");
    int userId = m_nUserID;
    std::string serverUid = m_strServerUid;
    int sslPort = m_nSSLPort;
    if ((rc = takeValue(data, "UserID", userId)) != OVARO_MSG_OK ||
        (rc = takeOptional(data, "ServerUid", serverUid)) != OVARO_MSG_OK ||
        (rc = takeOptional(data, "SSLPort", sslPort)) != OVARO_MSG_OK)
        return rc;
    m_nUserID = userId;
    m_strServerUid = serverUid;
    m_nSSLPort = sslPort;
    return OVARO_MSG_OK;
}

int OvaroLoginResponseMessage::toJson()
{
    int rc = OvaroResponseMessage::toJson();
    JsonObject::Ptr data = newObject();
    data->set("UserID", m_nUserID);
    data->set("ServerUid", m_strServerUid);
    data->set("SSLPort", m_nSSLPort);
    m_objJson.set("Data", data);
    return rc;
}

// ---- user_logout ----

OvaroLogoutRequestMessage::OvaroLogoutRequestMessage() { m_strCmd = "user_logout"; }
OvaroLogoutRequestMessage::~OvaroLogoutRequestMessage() = default;

int OvaroLogoutRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    JsonObject::Ptr data = dataObject(root);
    if (data.isNull())
        return OVARO_MSG_KEY_MISSING;
    return takeValue(*data, "User", m_strUser);
}

int OvaroLogoutRequestMessage::toJson()
{
    int rc = OvaroRequestMessage::toJson();
    JsonObject::Ptr data = newObject();
    data->set("User", m_strUser);
    m_objJson.set("Data", data);
    return rc;
}

OvaroLogoutResponseMessage::OvaroLogoutResponseMessage() { m_strCmd = "user_logout"; }
OvaroLogoutResponseMessage::~OvaroLogoutResponseMessage() = default;

// ---- notify_user_logout ----

OvaroUserLogoutNotifyMessage::OvaroUserLogoutNotifyMessage() { m_strCmd = "notify_user_logout"; }
OvaroUserLogoutNotifyMessage::~OvaroUserLogoutNotifyMessage() = default;

int OvaroUserLogoutNotifyMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    JsonObject::Ptr data = dataObject(root);
    if (data.isNull())
        return OVARO_MSG_KEY_MISSING;
    int rc = KeyCheck(*root).keys({"Data"}, {"User", "Reason"}).result();
    if (rc != OVARO_MSG_OK)
        return rc;
    std::string user;
    int reason = 0;
    if ((rc = takeValue(*data, "User", user)) != OVARO_MSG_OK ||
        (rc = takeValue(*data, "Reason", reason)) != OVARO_MSG_OK)
        return rc;
    m_strUser = user;
    m_nReason = reason;
    return OVARO_MSG_OK;
}

int OvaroUserLogoutNotifyMessage::toJson()
{
    int rc = OvaroNotifyMessage::toJson();
    JsonObject::Ptr data = newObject();
    data->set("User", m_strUser);
    data->set("Reason", m_nReason);
    m_objJson.set("Data", data);
    return rc;
}
