#pragma once
// "modify_role": changes an existing role. The body is that of the add
// request with the role's "ID" as the first key of "Role".

#include "OvaroAddRoleRequestMessage.h"

class OvaroModifyRoleRequestMessage : public OvaroAddRoleRequestMessage {
public:
    OvaroModifyRoleRequestMessage();
    ~OvaroModifyRoleRequestMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    void toSubJson(Poco::JSON::Object& role) override;
};

class OvaroModifyRoleResponseMessage : public OvaroResponseMessage {
public:
    OvaroModifyRoleResponseMessage();
    ~OvaroModifyRoleResponseMessage() override;
};
