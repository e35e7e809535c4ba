#pragma once
// "get_user": users selected by id, organisation, role or creator, one page at
// a time, each with its menu privileges and the channel privileges of each
// menu privilege.

#include "LoginJson.h"
#include "OvaroLoginTypes.h"
#include "OvaroMessage.h"
#include "OvaroUser.h"

#include <map>
#include <vector>

class OvaroGetUserRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetUserRequestMessage();
    ~OvaroGetUserRequestMessage() override;

    std::string m_strUserName;
    int m_nUserID = -99999;
    int m_nQueryType = -99999;
    int m_nOrgID = -99999;
    int m_nRoleID = -99999;
    int m_nPage = -99999;
    int m_nPageSize = -99999;

    OVARO_MESSAGE_BODY(OvaroGetUserRequestMessage);
};

class OvaroGetUserResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetUserResponseMessage();
    ~OvaroGetUserResponseMessage() override;

    // Appends to what the object holds (call clear() before reusing it).
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    int getUser(std::vector<OvaroUser>& out) const;
    void addUser(const OvaroUser& user);
    void addMenuPrivilege(int userId, const std::vector<ST_MSGUserMenuPrivilege>& list);
    void addMenuPrivilege(int userId, const ST_MSGUserMenuPrivilege& entry);
    // -3 when the user has no entry; `out` is emptied first.
    int getMenuPrivilege(int userId, std::vector<ST_MSGUserMenuPrivilege>& out) const;
    // Skipped when the menu privilege's list already holds that channel privilege id.
    void addChannelPrivilege(int menuPrivilegeId, const OvaroChannelPrivilege& privilege);
    void addChannelPrivilege(int menuPrivilegeId, const std::vector<OvaroChannelPrivilege>& list);
    // -3 when the menu privilege has no entry; `out` is emptied first.
    int getChannelPrivilege(int menuPrivilegeId, std::vector<OvaroChannelPrivilege>& out) const;
    // Empties the users and both maps; the page fields stay.
    void clear();

    int m_nPage = -99999;
    int m_nPages = -99999;
    int m_nPageSize = -99999;
    int m_nSelfSize = -99999;
    int m_nTotalSize = -99999;

    std::vector<OvaroUser> m_vecUser;
    std::map<int, std::vector<ST_MSGUserMenuPrivilege>> m_mapMenuPrivilege;
    std::map<int, std::vector<OvaroChannelPrivilege>> m_mapChannelPrivilege;

private:
    int parseUser(const Poco::JSON::Object& object);
    int parseMenuPrivilege(int userId, const Poco::JSON::Object& object);
};
