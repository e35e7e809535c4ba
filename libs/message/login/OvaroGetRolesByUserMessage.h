#pragma once
// "get_roles_by_user" (the roles a user created) and "get_roles_by_orga" (the
// roles of an organisation): roles without their privileges.

#include "LoginJson.h"
#include "OvaroMessage.h"
#include "OvaroUser.h"

#include <vector>

class OvaroGetRolesByUserRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetRolesByUserRequestMessage();
    ~OvaroGetRolesByUserRequestMessage() override;
    int getUserID() const { return m_nUserID; }
    void setUserID(int id) { m_nUserID = id; }

    int m_nUserID = -99999;

    OVARO_MESSAGE_BODY(OvaroGetRolesByUserRequestMessage);
};

// Its key is "OrgaID", not the "OrgID" of the role objects.
class OvaroGetRolesByOrgaRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetRolesByOrgaRequestMessage();
    ~OvaroGetRolesByOrgaRequestMessage() override;
    int getOrgaID() const { return m_nOrgaID; }
    void setOrgaID(int id) { m_nOrgaID = id; }

    int m_nOrgaID = -99999;

    OVARO_MESSAGE_BODY(OvaroGetRolesByOrgaRequestMessage);
};

class OvaroGetRolesByUserResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetRolesByUserResponseMessage();
    ~OvaroGetRolesByUserResponseMessage() override;

    void addRole(const OvaroRole& role) { m_vecRole.push_back(role); }
    int getRole(std::vector<OvaroRole>& out) const
    {
        out = m_vecRole;
        return static_cast<int>(out.size());
    }

    std::vector<OvaroRole> m_vecRole;

    OVARO_MESSAGE_BODY(OvaroGetRolesByUserResponseMessage);
};

class OvaroGetRolesByOrgaResponseMessage : public OvaroGetRolesByUserResponseMessage {
public:
    OvaroGetRolesByOrgaResponseMessage();
    ~OvaroGetRolesByOrgaResponseMessage() override;
};
