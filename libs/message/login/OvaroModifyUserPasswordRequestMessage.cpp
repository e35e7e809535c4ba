#include "OvaroModifyUserPasswordRequestMessage.h"

using namespace ovaro::msg;
using namespace ovaro::login;

OvaroModifyUserPasswordRequestMessage::OvaroModifyUserPasswordRequestMessage() { m_strCmd = "modify_user_password"; }
OvaroModifyUserPasswordRequestMessage::~OvaroModifyUserPasswordRequestMessage() = default;

OVARO_DEFINE_CHECKED_BODY(OvaroModifyUserPasswordRequestMessage, OvaroRequestMessage,
    requirePath(*root, {"Data"}),
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("ID", m_uID, Req),
        OVARO_KEY("Pwd", m_strPwd, Req)))

OvaroModifyUserPasswordResponseMessage::OvaroModifyUserPasswordResponseMessage() { m_strCmd = "modify_user_password"; }
OvaroModifyUserPasswordResponseMessage::~OvaroModifyUserPasswordResponseMessage() = default;
