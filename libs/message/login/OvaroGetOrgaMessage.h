#pragma once
// "get_organization": the organisations of a user or of a role, as one list.

#include "LoginJson.h"
#include "OvaroMessage.h"
#include "OvaroDevice.h"

#include <vector>

class OvaroGetOrgaRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetOrgaRequestMessage();
    ~OvaroGetOrgaRequestMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    // Asks by user unless the user id is 0, then by role unless that is 0 too.
    int toJson() override;

    int m_nUserID = -99999;
    int m_nRoleID = -99999;
};

class OvaroGetOrgaResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetOrgaResponseMessage();
    ~OvaroGetOrgaResponseMessage() override;

    void addOrga(const OvaroGroup& orga) { m_vecOrga.push_back(orga); }
    int getOrga(std::vector<OvaroGroup>& out) const
    {
        out = m_vecOrga;
        return static_cast<int>(out.size());
    }

    std::vector<OvaroGroup> m_vecOrga;

    OVARO_MESSAGE_BODY(OvaroGetOrgaResponseMessage);
};
