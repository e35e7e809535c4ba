#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroAttendanceResultMessage.h"
#include "OvaroAttendanceStrategyMessage.h"

namespace ovaro::registration {

void registerAttendanceMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroGetAttendanceStrategyRequestMessage, OvaroGetAttendanceStrategyResponseMessage>(
        "get_attendance_strategy");
    map.registInvokMessageClass<OvaroSetAttendanceStrategyRequestMessage, OvaroSetAttendanceStrategyResponseMessage>(
        "set_attendance_strategy");
    map.registInvokMessageClass<OvaroGetAttendanceStatisticRequestMessage, OvaroGetAttendanceStatisticResponseMessage>(
        "get_attendance_statistic");
    map.registInvokMessageClass<OvaroGetAttendanceDetailRequestMessage, OvaroGetAttendanceDetailResponseMessage>(
        "get_attendance_detail");
}

} // namespace ovaro::registration
