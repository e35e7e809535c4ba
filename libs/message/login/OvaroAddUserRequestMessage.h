#pragma once
// "add_user": a new user with its menu, channel and person group privileges.
// Its body also serves "modify_user", whose request puts "ID" first.

#include "OvaroAddResponseMessage.h"
#include "OvaroMessage.h"
#include "OvaroPrivilegeSet.h"

#include <map>
#include <vector>

class OvaroAddUserRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddUserRequestMessage();
    ~OvaroAddUserRequestMessage() override;

    // Adds to the privilege lists already held.
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;
    // Keys a derived request puts at the head of "User".
    virtual void toSubJson(Poco::JSON::Object& user);

    void addUserMenuPrivilege(const OvaroUserMenuPrivilege& privilege);
    void addUserMenuPrivilege(const std::vector<OvaroUserMenuPrivilege>& privileges);
    int getUserMenuPrivilege(std::vector<OvaroUserMenuPrivilege>& out);

    void addChannelPrivilegeID(int channel, int privilege);
    void addChannelPrivilegeID(int channel, const std::vector<int>& privileges);
    // -1 when the channel has no entry; `out` is emptied first.
    int getChannelPrivilegeID(int channel, std::vector<int>& out) const;
    int getChannelPrivilegeID(std::map<int, std::vector<int>>& out) const;
    int getChannelID(std::vector<int>& out);
    void removeChannelPrivilegeByID(int channel);

    void addPersonGroup(int id);
    void setPersonGroupList(const std::vector<int>& ids);
    std::vector<int>& getPersonGroupList();
    void addPersonGroupInfo(const ST_MSGPersonGroupIDInfo& info);
    void setPersonGroupList(const std::vector<ST_MSGPersonGroupIDInfo>& grants);
    std::vector<ST_MSGPersonGroupIDInfo>& getPersonGroupInfoList();

    // Kept for copying into a "modify_user" request; never on the wire.
    void addMenuPrivilegeID(int id);
    void addMenuPrivilegeID(const std::vector<int>& ids);
    int getMenuPrivilegeID(std::vector<int>& out);

    OvaroUser m_user;

protected:
    OvaroPrivilegeInfo m_privilege;
};

class OvaroAddUserResponseMessage : public OvaroAddResponseMessage {
public:
    OvaroAddUserResponseMessage();
    ~OvaroAddUserResponseMessage() override;
};
