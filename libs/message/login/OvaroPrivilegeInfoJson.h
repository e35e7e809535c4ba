#pragma once
// The privilege lists that the add and modify requests of users and roles
// carry: channel privileges per channel and person group grants.

#include "LoginJson.h"
#include "OvaroPrivilegeSet.h"

namespace ovaro::login {

// [{"ID": channel, "PrivilegeList": [ids]}, ...] by ascending channel id.
JsonArray::Ptr channelPrivilegesJson(const OvaroPrivilegeInfo& privileges);
// Adds every element to the set; a channel given with [] is recorded with an
// empty list. An element is taken whole or not at all.
int readChannelPrivileges(const JsonArray& list, OvaroPrivilegeInfo& privileges);

// [{"ID", "PersonGroupPrivilege"}, ...] in stored order.
JsonArray::Ptr personGroupGrantsJson(const std::vector<ST_MSGPersonGroupIDInfo>& grants);
// Appends the grants, both keys required; the grants before a failing element stay.
int readPersonGroupGrants(const JsonArray& list, OvaroPrivilegeInfo& privileges);

// The optional "PersonGroupList" (ids) and "PersonGroupList2" (grants) of `object`.
int readPersonGroups(const JsonObject& object, OvaroPrivilegeInfo& privileges);

} // namespace ovaro::login
