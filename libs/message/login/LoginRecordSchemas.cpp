#include "LoginRecordSchemas.h"

using namespace ovaro::msg;

namespace ovaro::login {

OVARO_DEFINE_RECORD_SCHEMA(channelPrivilegeSchema, OvaroChannelPrivilege,
    OVARO_GET("Name", channel_privilege_name, Req),
    OVARO_GET("Code", channel_privilege_code, Req),
    OVARO_GET("ID", id, Req),
    OVARO_GET("Note", channel_privilege_note, Req))

} // namespace ovaro::login
