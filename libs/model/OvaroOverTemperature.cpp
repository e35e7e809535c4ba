#include "OvaroOverTemperature.h"

void OvaroGetOverTemperatureAlarmResponse::add(const OvaroQueryOverTemperatureAlarm& alarm)
{
    if (alarm_list)
        alarm_list->push_back(alarm);
}

void OvaroGetOverTemperatureAlarmResponse::add(const std::vector<OvaroQueryOverTemperatureAlarm>& alarms)
{
    if (alarm_list && alarm_list != &alarms)
        *alarm_list = alarms;
}
