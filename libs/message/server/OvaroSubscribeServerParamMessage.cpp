#include "OvaroSubscribeServerParamMessage.h"

#include "ServerMessageJson.h"

using namespace ovaro::msg;

OvaroSubscribeServerParamRequestMessage::OvaroSubscribeServerParamRequestMessage()
{
    m_strCmd = "subscribe_server_param";
}
OvaroSubscribeServerParamRequestMessage::~OvaroSubscribeServerParamRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroSubscribeServerParamRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("UID", m_strUID, Req)))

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
        m_strData = ovaro::server::compactJson(data);
    return OVARO_MSG_OK;
}

int OvaroServerParamNotifyMessage::toJson()
{
    int rc = OvaroNotifyMessage::toJson();
    JsonObject::Ptr data = ovaro::server::parseJsonObject(m_strData);
    if (!data.isNull())
        m_objJson.set("Data", data);
    return rc;
}
