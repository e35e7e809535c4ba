#pragma once
// "get_intelligent_device": the analysis-device query. Registered in neither
// registry.
#include "OvaroMessage.h"

class OvaroGetIntelligentDeviceRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetIntelligentDeviceRequestMessage();
    ~OvaroGetIntelligentDeviceRequestMessage() override;

    std::string m_strUID;
    int m_nType;

    OVARO_MESSAGE_BODY(OvaroGetIntelligentDeviceRequestMessage);
};

class OvaroGetIntelligentDeviceResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetIntelligentDeviceResponseMessage();
    ~OvaroGetIntelligentDeviceResponseMessage() override;
    // Reads nothing: 0 for any body.
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    // The envelope and an empty "Data".
    int toJson() override;
};
