#include "OvaroAlarm.h"

void OvaroAlarmMessageResponse::add(const OvaroAlarmMessage& alarm)
{
    alarm_list.push_back(alarm);
}

void OvaroAlarmMessageResponse::add(const std::vector<OvaroAlarmMessage>& alarms)
{
    if (&alarms != &alarm_list)
        alarm_list = alarms;
}
