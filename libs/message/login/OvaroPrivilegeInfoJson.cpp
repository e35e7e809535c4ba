#include "OvaroPrivilegeInfoJson.h"

using namespace ovaro::msg;

namespace ovaro::login {

JsonArray::Ptr channelPrivilegesJson(const OvaroPrivilegeInfo& privileges)
{
    OvaroPrivilegeInfo::ChannelPrivilegeMap channels;
    privileges.getChannelPrivilegeID(channels);
    JsonArray::Ptr list = new JsonArray;
    for (const auto& [channel, ids] : channels) {
        JsonObject::Ptr item = newObject();
        item->set("ID", channel);
        item->set("PrivilegeList", writeValue(ids));
        list->add(item);
    }
    return list;
}

int readChannelPrivileges(const JsonArray& list, OvaroPrivilegeInfo& privileges)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonObject::Ptr item;
        int channel = 0;
        std::vector<int> ids;
        int rc = elementObject(list, i, "ChannelPrivilegeList", item);
        if (rc == OVARO_MSG_OK)
            rc = takeValue(*item, "ID", channel);
        if (rc == OVARO_MSG_OK)
            rc = takeValue(*item, "PrivilegeList", ids);
        if (rc != OVARO_MSG_OK)
            return rc;
        if (ids.empty()) {
            privileges.addChannelPrivilegeID(channel, ids);
            continue;
        }
        for (int id : ids)
            privileges.addChannelPrivilegeID(channel, id);
    }
    return OVARO_MSG_OK;
}

JsonArray::Ptr personGroupGrantsJson(const std::vector<ST_MSGPersonGroupIDInfo>& grants)
{
    JsonArray::Ptr list = new JsonArray;
    for (const ST_MSGPersonGroupIDInfo& grant : grants) {
        JsonObject::Ptr item = newObject();
        item->set("ID", grant.person_group_id);
        item->set("PersonGroupPrivilege", grant.person_group_privilege);
        list->add(item);
    }
    return list;
}

int readPersonGroupGrants(const JsonArray& list, OvaroPrivilegeInfo& privileges)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonObject::Ptr item;
        int rc = elementObject(list, i, "PersonGroupList2", item);
        if (rc == OVARO_MSG_OK)
            rc = KeyCheck(*item).keys({}, {"ID", "PersonGroupPrivilege"}).result();
        ST_MSGPersonGroupIDInfo grant;
        if (rc == OVARO_MSG_OK)
            rc = takeValue(*item, "ID", grant.person_group_id);
        if (rc == OVARO_MSG_OK)
            rc = takeValue(*item, "PersonGroupPrivilege", grant.person_group_privilege);
        if (rc != OVARO_MSG_OK)
            return rc;
        privileges.addPersonGroupInfo(grant);
    }
    return OVARO_MSG_OK;
}

int readPersonGroups(const JsonObject& object, OvaroPrivilegeInfo& privileges)
{
    if (object.has("PersonGroupList") && !object.isNull("PersonGroupList")) {
        std::vector<int> ids;
        int rc = takeValue(object, "PersonGroupList", ids);
        if (rc != OVARO_MSG_OK)
            return rc;
        for (int id : ids)
            privileges.addPersonGroup(id);
    }
    if (object.has("PersonGroupList2") && !object.isNull("PersonGroupList2")) {
        JsonArray::Ptr grants;
        int rc = childArray(object, "PersonGroupList2", grants);
        if (rc != OVARO_MSG_OK)
            return rc;
        return readPersonGroupGrants(*grants, privileges);
    }
    return OVARO_MSG_OK;
}

} // namespace ovaro::login
