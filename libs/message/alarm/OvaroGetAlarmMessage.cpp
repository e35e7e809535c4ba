#include "OvaroGetAlarmMessage.h"

using namespace ovaro::msg;

OvaroGetAlarmMessageRequestMessage::OvaroGetAlarmMessageRequestMessage() { m_strCmd = "get_alarm_message"; }
OvaroGetAlarmMessageRequestMessage::~OvaroGetAlarmMessageRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetAlarmMessageRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("UserID", m_nUserID, Req),
        OVARO_KEY("StartTime", m_strStartTime, Req),
        OVARO_KEY("EndTime", m_strEndTime, Req),
        OVARO_KEY("AlarmRank", m_nAlarmRank, Req),
        OVARO_KEY("AlarmStatus", m_nAlarmStatus, Req),
        OVARO_KEY("Accepter", m_strAccepter, Req),
        OVARO_KEY("Keyword", m_strKeyword, Req),
        OVARO_KEY("AlarmTypeList", m_vecAlarmType, Req),
        OVARO_KEY("IDList", m_vecAlarmID, Req),
        OVARO_KEY("UIDList", m_vecUID, Req),
        OVARO_KEY("Page", m_nPage, Req),
        OVARO_KEY("PageSize", m_nPageSize, Req)))

OvaroGetAlarmMessageResponseMessage::OvaroGetAlarmMessageResponseMessage() { m_strCmd = "get_alarm_message"; }
OvaroGetAlarmMessageResponseMessage::~OvaroGetAlarmMessageResponseMessage() = default;
