#include "OvaroGetIntelligentDeviceMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;

OvaroGetIntelligentDeviceRequestMessage::OvaroGetIntelligentDeviceRequestMessage() : m_nType(-99999)
{
    m_strCmd = "get_intelligent_device";
}

OvaroGetIntelligentDeviceRequestMessage::~OvaroGetIntelligentDeviceRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetIntelligentDeviceRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req | CheckFirst,
        OVARO_KEY("UID", m_strUID, Req),
        OVARO_KEY("Type", m_nType, Req)))

OvaroGetIntelligentDeviceResponseMessage::OvaroGetIntelligentDeviceResponseMessage()
{
    m_strCmd = "get_intelligent_device";
}

OvaroGetIntelligentDeviceResponseMessage::~OvaroGetIntelligentDeviceResponseMessage() = default;

int OvaroGetIntelligentDeviceResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr)
{
    return OVARO_MSG_OK;
}

int OvaroGetIntelligentDeviceResponseMessage::toJson()
{
    OvaroResponseMessage::toJson();
    m_objJson.set("Data", newObject());
    return OVARO_MSG_OK;
}
