#include "TQPSDKStandInMessages.h"

#include "OvaroMessageMap.h"

#include <Poco/JSON/Parser.h>
#include <Poco/JSON/Stringifier.h>

#include <sstream>

using namespace ovaro::msg;

namespace {

std::string compact(const JsonObject::Ptr& object)
{
    std::ostringstream out;
    Poco::JSON::Stringifier::condense(object, out);
    return out.str();
}

JsonObject::Ptr parseObject(const std::string& text)
{
    try {
        Poco::JSON::Parser parser;
        return parser.parse(text).extract<JsonObject::Ptr>();
    } catch (...) {
        return nullptr;
    }
}

} // namespace

OvaroAlarmNotifyMessage::OvaroAlarmNotifyMessage() { m_strCmd = "alarm_notify_message"; }
OvaroAlarmNotifyMessage::~OvaroAlarmNotifyMessage() = default;

int OvaroAlarmNotifyMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    JsonObject::Ptr holder = root;
    JsonObject::Ptr data;
    if (readValue(root->get("Data"), data))
        holder = data;
    JsonObject::Ptr info;
    if (!readValue(holder->get("AlarmInfo"), info))
        return missingKey("AlarmInfo");
    m_alarmInfo.setJson(compact(info));
    return OVARO_MSG_OK;
}

int OvaroAlarmNotifyMessage::toJson()
{
    int rc = OvaroNotifyMessage::toJson();
    JsonObject::Ptr data = newObject();
    JsonObject::Ptr info = parseObject(m_alarmInfo.getJson());
    data->set("AlarmInfo", info.isNull() ? newObject() : info);
    m_objJson.set("Data", data);
    return rc;
}

OvaroSubscribeServerParamRequestMessage::OvaroSubscribeServerParamRequestMessage()
{
    m_strCmd = "subscribe_server_param";
}
OvaroSubscribeServerParamRequestMessage::~OvaroSubscribeServerParamRequestMessage() = default;

int OvaroSubscribeServerParamRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    if (!root->has("Data"))
        return missingKey("Data");
    JsonObject::Ptr data;
    if (!readValue(root->get("Data"), data))
        return badValue("Data");
    if (!data->has("UID"))
        return missingKey("UID");
    return readValue(data->get("UID"), m_strUID) ? OVARO_MSG_OK : badValue("UID");
}

int OvaroSubscribeServerParamRequestMessage::toJson()
{
    int rc = OvaroRequestMessage::toJson();
    JsonObject::Ptr data = newObject();
    data->set("UID", m_strUID);
    m_objJson.set("Data", data);
    return rc;
}

OvaroSubscribeServerParamResponseMessage::OvaroSubscribeServerParamResponseMessage()
{
    m_strCmd = "subscribe_server_param";
}
OvaroSubscribeServerParamResponseMessage::~OvaroSubscribeServerParamResponseMessage() = default;

OvaroUnsubscribeServerParamRequestMessage::OvaroUnsubscribeServerParamRequestMessage()
{
    m_strCmd = "unsubscribe_server_param";
}
OvaroUnsubscribeServerParamRequestMessage::~OvaroUnsubscribeServerParamRequestMessage() = default;

OvaroUnsubscribeServerParamResponseMessage::OvaroUnsubscribeServerParamResponseMessage()
{
    m_strCmd = "unsubscribe_server_param";
}
OvaroUnsubscribeServerParamResponseMessage::~OvaroUnsubscribeServerParamResponseMessage() = default;

OvaroServerParamNotifyMessage::OvaroServerParamNotifyMessage() { m_strCmd = "server_param_notify_message"; }
OvaroServerParamNotifyMessage::~OvaroServerParamNotifyMessage() = default;

int OvaroServerParamNotifyMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    JsonObject::Ptr data;
    if (readValue(root->get("Data"), data))
        m_strData = compact(data);
    return OVARO_MSG_OK;
}

int OvaroServerParamNotifyMessage::toJson()
{
    int rc = OvaroNotifyMessage::toJson();
    JsonObject::Ptr data = parseObject(m_strData);
    if (!data.isNull())
        m_objJson.set("Data", data);
    return rc;
}

OvaroAddServerParamRequestMessage::OvaroAddServerParamRequestMessage()
{
    m_strCmd = "add_server_param";
}
OvaroAddServerParamRequestMessage::~OvaroAddServerParamRequestMessage() = default;

OvaroAddServerParamResponseMessage::OvaroAddServerParamResponseMessage()
{
    m_strCmd = "add_server_param";
}
OvaroAddServerParamResponseMessage::~OvaroAddServerParamResponseMessage() = default;

namespace tqpsdk {

void registerStandInMessages(OvaroMessageRegistry& map)
{
    if (!map.has("add_server_param"))
        map.registInvokMessageClass<OvaroAddServerParamRequestMessage, OvaroAddServerParamResponseMessage>(
            "add_server_param");
    if (!map.has("alarm_notify_message"))
        map.registInvokMessageClass<OvaroAlarmNotifyMessage, OvaroResponseMessage>("alarm_notify_message");
    if (!map.has("subscribe_server_param"))
        map.registInvokMessageClass<OvaroSubscribeServerParamRequestMessage, OvaroSubscribeServerParamResponseMessage>(
            "subscribe_server_param");
    if (!map.has("unsubscribe_server_param"))
        map.registInvokMessageClass<OvaroUnsubscribeServerParamRequestMessage,
                                   OvaroUnsubscribeServerParamResponseMessage>("unsubscribe_server_param");
    if (!map.has("server_param_notify_message"))
        map.registInvokMessageClass<OvaroServerParamNotifyMessage, OvaroResponseMessage>("server_param_notify_message");
}

} // namespace tqpsdk
