#pragma once
// The JSON forms of the records that several login, user and role messages
// carry, each listed once.

#include "OvaroMessageFields.h"
#include "OvaroUser.h"

namespace ovaro::login {

// {"Name", "Code", "ID", "Note"} of a channel privilege; all four required.
const msg::Schema<OvaroChannelPrivilege>& channelPrivilegeSchema();

} // namespace ovaro::login
