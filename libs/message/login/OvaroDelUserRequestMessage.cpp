#include "OvaroDelUserRequestMessage.h"

#define LOGIN_DELETION_COMMANDS(Entity, command, notice)                                                    \
    OvaroDel##Entity##RequestMessage::OvaroDel##Entity##RequestMessage() { m_strCmd = command; }            \
    OvaroDel##Entity##RequestMessage::~OvaroDel##Entity##RequestMessage() = default;                        \
    OvaroDel##Entity##ResponseMessage::OvaroDel##Entity##ResponseMessage() { m_strCmd = command; }          \
    OvaroDel##Entity##ResponseMessage::~OvaroDel##Entity##ResponseMessage() = default;                      \
    OvaroDel##Entity##NotifyMessage::OvaroDel##Entity##NotifyMessage() { m_strCmd = notice; }               \
    OvaroDel##Entity##NotifyMessage::~OvaroDel##Entity##NotifyMessage() = default;

LOGIN_DELETION_COMMANDS(User, "del_user", "del_user_notify")
LOGIN_DELETION_COMMANDS(Role, "del_role", "del_role_notify")
// The organisation notice uses the short entity word.
LOGIN_DELETION_COMMANDS(Orga, "del_organization", "del_orga_notify")
