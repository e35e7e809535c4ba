#include "OvaroAttendanceResultMessage.h"

using namespace ovaro::msg;

OvaroGetAttendanceStatisticRequestMessage::OvaroGetAttendanceStatisticRequestMessage()
{
    m_strCmd = "get_attendance_statistic";
}
OvaroGetAttendanceStatisticRequestMessage::~OvaroGetAttendanceStatisticRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetAttendanceStatisticRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("BeginTime", m_strBeginTime, Req),
        OVARO_KEY("EndTime", m_strEndTime, Req),
        OVARO_KEY("UserID", m_nUserID, Req),
        OVARO_KEY("GroupIdList", m_vecGroupId, Req),
        OVARO_KEY("PersonIdList", m_vecPersonId, Req),
        OVARO_PAGE_REQUEST(Req)))

OvaroGetAttendanceStatisticResponseMessage::OvaroGetAttendanceStatisticResponseMessage()
{
    m_strCmd = "get_attendance_statistic";
}
OvaroGetAttendanceStatisticResponseMessage::~OvaroGetAttendanceStatisticResponseMessage() = default;

OvaroGetAttendanceDetailRequestMessage::OvaroGetAttendanceDetailRequestMessage() { m_strCmd = "get_attendance_detail"; }
OvaroGetAttendanceDetailRequestMessage::~OvaroGetAttendanceDetailRequestMessage() = default;

OvaroGetAttendanceDetailResponseMessage::OvaroGetAttendanceDetailResponseMessage() { m_strCmd = "get_attendance_detail"; }
OvaroGetAttendanceDetailResponseMessage::~OvaroGetAttendanceDetailResponseMessage() = default;
