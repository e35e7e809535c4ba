#include "OvaroSetAlarmMessage.h"

using namespace ovaro::msg;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(processedAlarmSchema, OvaroAlarmMessage,
    OVARO_GET("ID", id, Req),
    OVARO_GET("AlarmStatus", alarm_status, Req),
    OVARO_GET("Occupier", occupier, Req),
    OVARO_GET("Accepter", accepter, Req),
    OVARO_GET("AcceptTime", accept_time, Req),
    OVARO_GET("AlarmNote", alarm_note, Req),
    OVARO_GET("AlarmRank", rank_code, Req),
    OVARO_GET("ResetAlarmStatus", reset_alarm_status, Req))

} // namespace

OvaroSetAlarmMessageRequestMessage::OvaroSetAlarmMessageRequestMessage() { m_strCmd = "set_alarm_message"; }
OvaroSetAlarmMessageRequestMessage::~OvaroSetAlarmMessageRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroSetAlarmMessageRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_RECORDS("List", m_vecAlarm, processedAlarmSchema(), Req)))

OvaroSetAlarmMessageResponseMessage::OvaroSetAlarmMessageResponseMessage() { m_strCmd = "set_alarm_message"; }
OvaroSetAlarmMessageResponseMessage::~OvaroSetAlarmMessageResponseMessage() = default;
