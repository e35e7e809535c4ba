#include "OvaroAttendanceStrategyMessage.h"

using namespace ovaro::msg;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(strategySchema, OvaroAttendanceStrategy,
    OVARO_GET("ID", id, Req),
    OVARO_GET("ClockInTime", clock_in_time, Req),
    OVARO_GET("ClockInTimeMin", clock_in_time_min, Req),
    OVARO_GET("ClockInTimeMax", clock_in_time_max, Req),
    OVARO_GET("ClockOutTime", clock_out_time, Req),
    OVARO_GET("ClockOutTimeMin", clock_out_time_min, Req),
    OVARO_GET("ClockOutTimeMax", clock_out_time_max, Req),
    OVARO_GET("WorkingDay", working_day, Req),
    OVARO_GET("AbsenteeismWithoutClockIn", absenteeism_with_out_clock_in, Req),
    OVARO_GET("AbsenteeismWithoutClockOut", absenteeism_with_out_clock_out, Req))

} // namespace

OvaroGetAttendanceStrategyRequestMessage::OvaroGetAttendanceStrategyRequestMessage()
{
    m_strCmd = "get_attendance_strategy";
}
OvaroGetAttendanceStrategyRequestMessage::~OvaroGetAttendanceStrategyRequestMessage() = default;

OvaroGetAttendanceStrategyResponseMessage::OvaroGetAttendanceStrategyResponseMessage()
{
    m_strCmd = "get_attendance_strategy";
}
OvaroGetAttendanceStrategyResponseMessage::~OvaroGetAttendanceStrategyResponseMessage() = default;

OvaroSetAttendanceStrategyRequestMessage::OvaroSetAttendanceStrategyRequestMessage()
{
    m_strCmd = "set_attendance_strategy";
}
OvaroSetAttendanceStrategyRequestMessage::~OvaroSetAttendanceStrategyRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroSetAttendanceStrategyRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_RECORD("AttendanceStrategy", m_strategy, strategySchema(), Req)))

OvaroSetAttendanceStrategyResponseMessage::OvaroSetAttendanceStrategyResponseMessage()
{
    m_strCmd = "set_attendance_strategy";
}
OvaroSetAttendanceStrategyResponseMessage::~OvaroSetAttendanceStrategyResponseMessage() = default;
