#include "OvaroAlarmNotifyMessage.h"

#include "ServerMessageJson.h"

using namespace ovaro::msg;

OvaroAlarmNotifyMessage::OvaroAlarmNotifyMessage() { m_strCmd = "alarm_notify_message"; }
OvaroAlarmNotifyMessage::~OvaroAlarmNotifyMessage() = default;

int OvaroAlarmNotifyMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    // Some servers push the alarm without the "Data" level.
    JsonObject::Ptr holder = root;
    JsonObject::Ptr data;
    if (readValue(root->get("Data"), data))
        holder = data;
    JsonObject::Ptr info;
    if (!readValue(holder->get("AlarmInfo"), info))
        return missingKey("AlarmInfo");
    m_alarmInfo.setJson(ovaro::server::compactJson(info));
    return OVARO_MSG_OK;
}

int OvaroAlarmNotifyMessage::toJson()
{
    int rc = OvaroNotifyMessage::toJson();
    JsonObject::Ptr data = newObject();
    JsonObject::Ptr info = ovaro::server::parseJsonObject(m_alarmInfo.getJson());
    data->set("AlarmInfo", info.isNull() ? newObject() : info);
    m_objJson.set("Data", data);
    return rc;
}
