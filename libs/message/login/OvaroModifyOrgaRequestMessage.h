#pragma once
// "modify_organization": changes an existing organisation. The body is that of the add
// request with the organisation's "ID" as the first key of "Orga".

#include "OvaroAddOrgaRequestMessage.h"

class OvaroModifyOrgaRequestMessage : public OvaroAddOrgaRequestMessage {
public:
    OvaroModifyOrgaRequestMessage();
    ~OvaroModifyOrgaRequestMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    void toSubJson(Poco::JSON::Object& orga) override;
};

class OvaroModifyOrgaResponseMessage : public OvaroResponseMessage {
public:
    OvaroModifyOrgaResponseMessage();
    ~OvaroModifyOrgaResponseMessage() override;
};
