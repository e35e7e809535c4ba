#include "OvaroModifyUserPasswordRequestMessage.h"

using namespace ovaro::msg;
using namespace ovaro::login;

OvaroModifyUserPasswordRequestMessage::OvaroModifyUserPasswordRequestMessage() { m_strCmd = "modify_user_password"; }
OvaroModifyUserPasswordRequestMessage::~OvaroModifyUserPasswordRequestMessage() = default;

int OvaroModifyUserPasswordRequestMessage::checkKeys(const Poco::JSON::Object& root)
{
    return KeyCheck(root).keys({}, {"Data"}).keys({"Data"}, {"ID", "Pwd"}).result();
}

LOGIN_DEFINE_CHECKED_BODY(OvaroModifyUserPasswordRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("ID", m_uID, Req),
        OVARO_KEY("Pwd", m_strPwd, Req)))

OvaroModifyUserPasswordResponseMessage::OvaroModifyUserPasswordResponseMessage() { m_strCmd = "modify_user_password"; }
OvaroModifyUserPasswordResponseMessage::~OvaroModifyUserPasswordResponseMessage() = default;
