#pragma once
// "modify_user_password": a new password for a user, in the credential
// cipher; the reply is the result code alone.

#include "LoginJson.h"
#include "OvaroMessage.h"

class OvaroModifyUserPasswordRequestMessage : public OvaroRequestMessage {
public:
    OvaroModifyUserPasswordRequestMessage();
    ~OvaroModifyUserPasswordRequestMessage() override;

    unsigned m_uID = 0;
    std::string m_strPwd;

    OVARO_MESSAGE_BODY(OvaroModifyUserPasswordRequestMessage);
};

class OvaroModifyUserPasswordResponseMessage : public OvaroResponseMessage {
public:
    OvaroModifyUserPasswordResponseMessage();
    ~OvaroModifyUserPasswordResponseMessage() override;
};
