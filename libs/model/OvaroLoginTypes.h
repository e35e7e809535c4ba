#pragma once
// Value types of the login, user and role messages that the records hold; the
// message library reuses them from here.

#include "OvaroRecord.h"
#include "OvaroUser.h"

// A person group with the privilege on it ("ID", "PersonGroupPrivilege").
struct ST_MSGPersonGroupIDInfo {
    int person_group_id = ovaro::kUnset;
    int person_group_privilege = ovaro::kUnset;
};

// A user's grant of one menu privilege together with the menu privilege itself.
struct ST_MSGUserMenuPrivilege {
    OvaroUserMenuPrivilege userMenuPrivilege;
    OvaroMenuPrivilege menuPrivilege;
};
