#include "OvaroCompareResult.h"

void OvaroGetCompareAlarmResponse::add(const OvaroQueryCompareAlarm& alarm)
{
    if (alarm_list)
        alarm_list->push_back(alarm);
}

void OvaroGetCompareAlarmResponse::add(const std::vector<OvaroQueryCompareAlarm>& alarms)
{
    if (alarm_list && alarm_list != &alarms)
        *alarm_list = alarms;
}

void OvaroGetSnapCompareResultResponse::add(const OvaroSnapCompareResult& result)
{
    if (result_list)
        result_list->push_back(result);
}

void OvaroGetSnapCompareResultResponse::add(const std::vector<OvaroSnapCompareResult>& results)
{
    if (result_list && result_list != &results)
        *result_list = results;
}
