#pragma once
// Deleting users, roles and organisations by id lists, and the notices the
// server pushes after such deletions. The notices read like their requests
// and differ only in the command.

#include "OvaroDelRequestMessage.h"

#define LOGIN_DELETION_FAMILY(Entity)                                                                       \
    class OvaroDel##Entity##RequestMessage : public OvaroDelRequestMessage {                                \
    public:                                                                                                 \
        OvaroDel##Entity##RequestMessage();                                                                 \
        ~OvaroDel##Entity##RequestMessage() override;                                                       \
    };                                                                                                      \
    class OvaroDel##Entity##ResponseMessage : public OvaroResponseMessage {                                 \
    public:                                                                                                 \
        OvaroDel##Entity##ResponseMessage();                                                                \
        ~OvaroDel##Entity##ResponseMessage() override;                                                      \
    };                                                                                                      \
    class OvaroDel##Entity##NotifyMessage : public OvaroDel##Entity##RequestMessage {                       \
    public:                                                                                                 \
        OvaroDel##Entity##NotifyMessage();                                                                  \
        ~OvaroDel##Entity##NotifyMessage() override;                                                        \
    };

LOGIN_DELETION_FAMILY(User)
LOGIN_DELETION_FAMILY(Role)
LOGIN_DELETION_FAMILY(Orga)

#undef LOGIN_DELETION_FAMILY
