#include "OvaroMessage.h"
#include "OvaroJsonWriter.h"
#include "OvaroMessageEnvelope.h"
#include "OvaroMessageLog.h"
#include "OvaroMessageMap.h"

#include <Poco/Exception.h>

OvaroMessage::OvaroMessage()
    : m_objJson(Poco::JSON_PRESERVE_KEY_ORDER), m_strVersion("1.0"), m_nCode(0)
{
}

OvaroMessage::~OvaroMessage() = default;

bool OvaroMessage::IsType(const std::string& name)
{
    return getClassName() == name;
}

int OvaroMessage::parse(const std::string&, Poco::JSON::Object::Ptr)
{
    return OVARO_MSG_OK;
}

int OvaroMessage::toJson()
{
    m_objJson.set("Version", m_strVersion);
    m_objJson.set("Cmd", m_strCmd);
    return OVARO_MSG_OK;
}

std::string OvaroMessage::getClassName() const
{
    const std::string& name = ovaro::msg::typeName(typeid(*this));
    auto pos = name.find("Ovaro");
    return pos == std::string::npos ? name : name.substr(pos);
}

int OvaroMessage::getString(std::string& out)
{
    std::string text;
    try {
        ovaro::json::write(m_objJson, text);
    } catch (const Poco::Exception& e) {
        ovaro::msg::logError("TQP", "OvaroMessage::getString failed! %s", e.displayText());
        return OVARO_MSG_NOT_JSON;
    }
    out.swap(text);
    return OVARO_MSG_OK;
}

int OvaroMessage::toString(std::string& out)
{
    toJson();
    return getString(out);
}

int OvaroMessage::toObject(const std::string& text, OvaroMessage& message, bool envelopeOnly)
{
    ovaro::msg::Envelope env;
    int rc = ovaro::msg::readEnvelope(text, "toObject", env);
    if (rc != OVARO_MSG_OK)
        return rc;
    if (env.cmd != message.m_strCmd) {
        ovaro::msg::logError("TQP", "[%s %d] ****************************cmd=[%s] p_refMessage.getCmd()=[%s]",
                             std::string("toObject"), __LINE__, env.cmd, message.m_strCmd);
        return OVARO_MSG_CMD_MISMATCH;
    }
    message.m_strVersion = env.version;
    if (env.hasCode)
        message.m_nCode = env.code;
    if (envelopeOnly)
        return OVARO_MSG_OK;
    try {
        return message.parse(text, env.root);
    } catch (const Poco::Exception& e) {
        ovaro::msg::logError("MSG", "[toObject] %s body failed: %s", env.cmd, e.displayText());
        return OVARO_MSG_BAD_VALUE;
    }
}

int OvaroMessage::toObject(const std::string& text, OvaroMessage*& out)
{
    return ovaro::msg::buildMessage(text, "toObject", &OvaroMessageMap::registry, out);
}

OvaroRequestMessage::OvaroRequestMessage() = default;
OvaroRequestMessage::~OvaroRequestMessage() = default;

int OvaroRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr)
{
    return OVARO_MSG_OK;
}

OvaroResponseMessage::OvaroResponseMessage() = default;
OvaroResponseMessage::~OvaroResponseMessage() = default;

int OvaroResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr)
{
    return OVARO_MSG_OK;
}

int OvaroResponseMessage::toJson()
{
    OvaroMessage::toJson();
    m_objJson.set("Code", m_nCode);
    return OVARO_MSG_OK;
}

OvaroNotifyMessage::OvaroNotifyMessage() = default;
OvaroNotifyMessage::~OvaroNotifyMessage() = default;

OvaroPage::~OvaroPage() = default;
