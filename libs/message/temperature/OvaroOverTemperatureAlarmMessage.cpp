#include "OvaroOverTemperatureAlarmMessage.h"

using namespace ovaro::msg;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(channelSchema, OvaroOverTemperatureChannel,
    OVARO_KEY("ChannelUid", uid, Req))

OVARO_DEFINE_RECORD_SCHEMA(processSchema, OvaroProcessOverTemperatureAlarm,
    OVARO_KEY("ID", id),
    OVARO_KEY("Accepter", accepter),
    OVARO_KEY("AcceptTime", accept_time),
    OVARO_KEY("AlarmNote", alarm_note),
    OVARO_KEY("AlarmStatus", alarm_status),
    OVARO_KEY("ResetAlarmStatus", reset_alarm_status),
    OVARO_OBJECT("TemperatureAlarmInfo", Opt,
        OVARO_KEY("Support", support),
        OVARO_KEY("Temperature", temperature),
        OVARO_KEY("AlarmConfirm", alarm_confirm),
        OVARO_KEY("AlarmReason", alarm_reason)))

} // namespace

OvaroGetOverTemperatureAlarmRequestMessage::OvaroGetOverTemperatureAlarmRequestMessage()
{
    m_strCmd = "get_over_temperature_alarm_message";
}
OvaroGetOverTemperatureAlarmRequestMessage::~OvaroGetOverTemperatureAlarmRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetOverTemperatureAlarmRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req,
            OVARO_KEY("UserID", m_nUserID, Req),
            OVARO_KEY("AlarmMessageId", m_nAlarmMessageId, Req),
            OVARO_KEY("PersonGroupId", m_nPersonGroupId, Req),
            OVARO_KEY("AlarmStatus", m_nAlarmStatus, Req),
            OVARO_KEY("QueryType", m_nQueryType),
            OVARO_KEY("StartTime", m_strStartTime, Req),
            OVARO_KEY("EndTime", m_strEndTime, Req),
            OVARO_RECORDS("ChannelUidList", m_vecChannel, channelSchema())),
        OVARO_PAGE_REQUEST(Req)))

OvaroGetOverTemperatureAlarmResponseMessage::OvaroGetOverTemperatureAlarmResponseMessage()
{
    m_strCmd = "get_over_temperature_alarm_message";
}
OvaroGetOverTemperatureAlarmResponseMessage::~OvaroGetOverTemperatureAlarmResponseMessage() = default;

OvaroSetOverTemperatureAlarmRequestMessage::OvaroSetOverTemperatureAlarmRequestMessage()
{
    m_strCmd = "set_over_temperature_alarm_message";
}
OvaroSetOverTemperatureAlarmRequestMessage::~OvaroSetOverTemperatureAlarmRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroSetOverTemperatureAlarmRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("List", m_vecAlarm, processSchema(), Req)))

OvaroSetOverTemperatureAlarmResponseMessage::OvaroSetOverTemperatureAlarmResponseMessage()
{
    m_strCmd = "set_over_temperature_alarm_message";
}
OvaroSetOverTemperatureAlarmResponseMessage::~OvaroSetOverTemperatureAlarmResponseMessage() = default;
