#pragma once
// "modify_user": changes an existing user. The body is that of the add
// request with the user's "ID" as the first key of "User".

#include "OvaroAddUserRequestMessage.h"

class OvaroModifyUserRequestMessage : public OvaroAddUserRequestMessage {
public:
    OvaroModifyUserRequestMessage();
    ~OvaroModifyUserRequestMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    void toSubJson(Poco::JSON::Object& user) override;
};

class OvaroModifyUserResponseMessage : public OvaroResponseMessage {
public:
    OvaroModifyUserResponseMessage();
    ~OvaroModifyUserResponseMessage() override;
};
