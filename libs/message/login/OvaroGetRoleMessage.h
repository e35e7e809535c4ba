#pragma once
// "get_role": roles page by page, each with its menu privileges and the
// channel privilege kinds under each menu privilege.

#include "LoginJson.h"
#include "OvaroMessage.h"
#include "OvaroUser.h"

#include <map>
#include <vector>

class OvaroGetRoleRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetRoleRequestMessage();
    ~OvaroGetRoleRequestMessage() override;

    int getRoleID() const { return m_nRoleID; }
    void setRoleID(int id) { m_nRoleID = id; }
    int getPage() const { return m_nPage; }
    void setPage(int page) { m_nPage = page; }
    int getPageSize() const { return m_nPageSize; }
    void setPageSize(int size) { m_nPageSize = size; }

    int m_nRoleID = -99999;
    int m_nPage = -99999;
    int m_nPageSize = -99999;

    OVARO_MESSAGE_BODY(OvaroGetRoleRequestMessage);
};

class OvaroGetRoleResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetRoleResponseMessage();
    ~OvaroGetRoleResponseMessage() override;

    // Appends to what the object holds (call clear() before reusing it).
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    void addRole(const OvaroRole& role) { m_vecRole.push_back(role); }
    int getRole(std::vector<OvaroRole>& out) const;
    void addMenuPrivilege(int roleId, const OvaroMenuPrivilege& privilege);
    void addMenuPrivilege(int roleId, const std::vector<OvaroMenuPrivilege>& list);
    // The number copied; 0 for a role without a list. `out` is emptied first.
    int getMenuPrivilege(int roleId, std::vector<OvaroMenuPrivilege>& out) const;
    // Skipped when the menu privilege's list already holds that channel privilege id.
    void addChannelPrivilege(int menuPrivilegeId, const OvaroChannelPrivilege& privilege);
    void addChannelPrivilege(int menuPrivilegeId, const std::vector<OvaroChannelPrivilege>& list);
    int getChannelPrivilege(int menuPrivilegeId, std::vector<OvaroChannelPrivilege>& out) const;
    // Empties the roles and both maps; the page fields stay.
    void clear();

    int getPage() const { return m_nPage; }
    void setPage(int v) { m_nPage = v; }
    int getPages() const { return m_nPages; }
    void setPages(int v) { m_nPages = v; }
    int getPageSize() const { return m_nPageSize; }
    void setPageSize(int v) { m_nPageSize = v; }
    int getSelfSize() const { return m_nSelfSize; }
    void setSelfSize(int v) { m_nSelfSize = v; }
    int getTotalSize() const { return m_nTotalSize; }
    void setTotalSize(int v) { m_nTotalSize = v; }

    int m_nPage = -99999;
    int m_nPages = -99999;
    int m_nPageSize = -99999;
    int m_nSelfSize = -99999;
    int m_nTotalSize = -99999;
    std::vector<OvaroRole> m_vecRole;
    std::map<int, std::vector<OvaroMenuPrivilege>> m_mapMenuPrivilege;
    std::map<int, std::vector<OvaroChannelPrivilege>> m_mapChannelPrivilege;

private:
    int parseRole(const Poco::JSON::Object& object);
};
