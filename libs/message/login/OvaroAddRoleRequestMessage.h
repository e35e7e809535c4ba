#pragma once
// "add_role": a new role with its menu, channel and person group privileges.
// Its body also serves "modify_role", whose request puts "ID" first.

#include "OvaroAddResponseMessage.h"
#include "OvaroMessage.h"
#include "OvaroPrivilegeSet.h"

#include <vector>

class OvaroAddRoleRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddRoleRequestMessage();
    ~OvaroAddRoleRequestMessage() override;

    // Adds to the privilege lists already held.
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;
    // Keys a derived request puts at the head of "Role".
    virtual void toSubJson(Poco::JSON::Object& role);

    void setRole(const OvaroRole& role) { m_role = role; }
    OvaroRole& getRole() { return m_role; }

    void addMenuPrivilegeID(int id);
    void addMenuPrivilegeID(const std::vector<int>& ids);
    int getMenuPrivilegeID(std::vector<int>& out);

    void addChannelPrivilegeID(int channel, int privilege);
    void addChannelPrivilegeID(int channel, const std::vector<int>& privileges);
    int getChannelID(std::vector<int>& out);
    // -1 when the channel has no entry; `out` is emptied first.
    int getChannelPrivilegeID(int channel, std::vector<int>& out) const;

    std::vector<int>& getPersonGroupList();
    void addPersonGroup(int id);
    void setPersonGroupList(const std::vector<int>& ids);
    std::vector<ST_MSGPersonGroupIDInfo>& getPersonGroupInfoList();
    void addPersonGroupInfo(const ST_MSGPersonGroupIDInfo& info);
    void setPersonGroupList(const std::vector<ST_MSGPersonGroupIDInfo>& grants);

protected:
    OvaroRole m_role;
    OvaroPrivilegeInfo m_privilege;
};

class OvaroAddRoleResponseMessage : public OvaroAddResponseMessage {
public:
    OvaroAddRoleResponseMessage();
    ~OvaroAddRoleResponseMessage() override;
};
