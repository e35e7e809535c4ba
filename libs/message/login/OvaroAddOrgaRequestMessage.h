#pragma once
// "add_organization": a new organisation under a parent; the reply gives its
// id and the code the server stored. Its body also serves
// "modify_organization", whose request puts "ID" first.

#include "OvaroAddResponseMessage.h"
#include "OvaroDevice.h"
#include "OvaroMessage.h"

class OvaroAddOrgaRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddOrgaRequestMessage();
    ~OvaroAddOrgaRequestMessage() override;
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;
    // Keys a derived request puts at the head of "Orga".
    virtual void toSubJson(Poco::JSON::Object& orga);

    OvaroGroup m_group;
};

class OvaroAddOrgaResponseMessage : public OvaroAddResponseMessage {
public:
    OvaroAddOrgaResponseMessage();
    ~OvaroAddOrgaResponseMessage() override;
};
