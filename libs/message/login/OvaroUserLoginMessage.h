#pragma once
// "user_login", "user_logout" and the pushed "notify_user_logout": the start
// and the end of a session on the management server. The user name and the
// password proof travel in the credential cipher; these classes only carry
// the values that the SDK's login fills in.

#include "OvaroMessage.h"

#include <string>

class OvaroLoginRequestMessage : public OvaroRequestMessage {
public:
    OvaroLoginRequestMessage();
    ~OvaroLoginRequestMessage() override;
    // Every required key is tested before anything is stored.
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    // "IP" only when not empty, "Port" only when above 0.
    int toJson() override;

    std::string m_strUser;
    int m_nType = -99999;
    std::string m_strToken;
    std::string m_strValue;
    std::string m_strKey;
    bool m_bForced = false;
    std::string m_strIP;
    int m_nPort = -99999;
    int m_nAuthenticationType = -99999;
};

class OvaroLoginResponseMessage : public OvaroResponseMessage {
public:
    OvaroLoginResponseMessage();
    ~OvaroLoginResponseMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    int m_nUserID = -99999;
    std::string m_strServerUid;
    // Where the login is to be repeated over TLS when "Code" is -4012.
    int m_nSSLPort = -99999;
};

class OvaroLogoutRequestMessage : public OvaroRequestMessage {
public:
    OvaroLogoutRequestMessage();
    ~OvaroLogoutRequestMessage() override;
    // -1103 without a log line when "Data" is not an object.
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    // The logout always fills it in; it starts empty rather than with a
    // built-in name.
    std::string m_strUser;
};

class OvaroLogoutResponseMessage : public OvaroResponseMessage {
public:
    OvaroLogoutResponseMessage();
    ~OvaroLogoutResponseMessage() override;
};

// Why the server ended a session ("Reason"): -6200 logged in elsewhere,
// -6201 user changed, -6202 organisation changed, -6203 map changed, -6204
// the user's devices changed, -6206 backup running, -6225 restore running.
class OvaroUserLogoutNotifyMessage : public OvaroNotifyMessage {
public:
    OvaroUserLogoutNotifyMessage();
    ~OvaroUserLogoutNotifyMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    std::string m_strUser;
    int m_nReason = -99999;
};
