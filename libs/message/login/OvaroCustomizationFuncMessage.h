#pragma once
// "get_customization_func": the installation's customised functions (name ->
// value); "password_again_auth": the operator's password checked once more
// before a protected action.

#include "LoginJson.h"
#include "OvaroMessage.h"

#include <map>
#include <string>

// Names of customised functions the client looks at.
const std::string FUNC_PASSWORD_AGAIN_AUTH = "Func_PasswordAgainAuth";
const std::string FUNC_GUARDIAN_SYNC = "Func_GuardianSync";
const std::string FUNC_REGION_GATE = "Func_RegionGate";
const std::string FUNC_GROUP_SET_GUARDIAN = "Func_GroupSetGuardian";
const std::string FUNC_PASSWORD_LEVEL = "Func_PasswordLevel";
const std::string FUNC_PASSWORD_LENGTH = "Func_PasswordLength";
const std::string FUNC_WINDOW_AUTH = "Func_WindowAuth";
const std::string FUNC_TIME_ZONE = "Func_TimeZone";
const std::string FUNC_HTTPSERVER = "custom_model";

class OvaroGetCustomizationFuncRequestMessage : public OvaroRequestMessage, public OvaroPage {
public:
    OvaroGetCustomizationFuncRequestMessage();
    ~OvaroGetCustomizationFuncRequestMessage() override;

    int getPage() const { return m_nPage; }
    void setPage(int v) { m_nPage = v; }
    int getPageSize() const { return m_nPageSize; }
    void setPageSize(int v) { m_nPageSize = v; }

    OVARO_MESSAGE_BODY(OvaroGetCustomizationFuncRequestMessage);
};

class OvaroGetCustomizationFuncResponseMessage : public OvaroResponseMessage, public OvaroPage {
public:
    OvaroGetCustomizationFuncResponseMessage();
    ~OvaroGetCustomizationFuncResponseMessage() override;

    // Adds to the map; a later entry of the same name wins.
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    void addFunc(const std::string& name, int value) { m_mapFunc[name] = value; }
    const std::map<std::string, int>& getFuncMap() const { return m_mapFunc; }

    int getPage() const { return m_nPage; }
    void setPage(int v) { m_nPage = v; }
    int getPages() const { return m_nPages; }
    void setPages(int v) { m_nPages = v; }
    int getPageSize() const { return m_nPageSize; }
    void setPageSize(int v) { m_nPageSize = v; }
    int getSelfSize() const { return m_nSelfSize; }
    void setSelfSize(int v) { m_nSelfSize = v; }
    int getTotalSize() const { return m_nTotalSize; }
    void setTotalSize(int v) { m_nTotalSize = v; }

    std::map<std::string, int> m_mapFunc;
};

// The value is a proof of the password: it is wiped when the request goes,
// from the field and from the written body.
class OvaroPasswordAgainAuthRequestMessage : public OvaroRequestMessage {
public:
    OvaroPasswordAgainAuthRequestMessage();
    ~OvaroPasswordAgainAuthRequestMessage() override;
    OvaroPasswordAgainAuthRequestMessage(const OvaroPasswordAgainAuthRequestMessage&) = delete;
    OvaroPasswordAgainAuthRequestMessage& operator=(const OvaroPasswordAgainAuthRequestMessage&) = delete;

    const std::string& getUser() const { return m_strUser; }
    void setUser(const std::string& v) { m_strUser = v; }
    const std::string& getValue() const { return m_strValue; }
    void setValue(const std::string& v) { m_strValue = v; }
    int getType() const { return m_nType; }
    void setType(int v) { m_nType = v; }

    // Overwrites the value and its copy in the written body.
    void wipeValue();

    std::string m_strUser;
    std::string m_strValue;
    int m_nType = -99999;

    OVARO_MESSAGE_BODY(OvaroPasswordAgainAuthRequestMessage);
};

class OvaroPasswordAgainAuthResponseMessage : public OvaroResponseMessage {
public:
    OvaroPasswordAgainAuthResponseMessage();
    ~OvaroPasswordAgainAuthResponseMessage() override;
};
