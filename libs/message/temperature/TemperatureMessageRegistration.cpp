#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroOverTemperatureAlarmMessage.h"
#include "OvaroPersonTemperatureMessage.h"
#include "OvaroTemperatureStatisticsMessage.h"

namespace ovaro::registration {

void registerTemperatureMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroGetOverTemperatureAlarmRequestMessage, OvaroGetOverTemperatureAlarmResponseMessage>(
        "get_over_temperature_alarm_message");
    map.registInvokMessageClass<OvaroSetOverTemperatureAlarmRequestMessage, OvaroSetOverTemperatureAlarmResponseMessage>(
        "set_over_temperature_alarm_message");
    map.registInvokMessageClass<OvaroGetOvertempDiagnosisRequestMessage, OvaroGetOvertempDiagnosisResponseMessage>(
        "get_over_temp_diagnosis");
    map.registInvokMessageClass<OvaroGetPersonTempRequestMessage, OvaroGetPersonTempResponseMessage>("get_person_temp");
    map.registInvokMessageClass<OvaroGetTemperatureStatisticsOfGroupsRequestMessage,
                                OvaroGetTemperatureStatisticsOfGroupsResponseMessage>(
        "get_temperature_statistics_of_groups");
    map.registInvokMessageClass<OvaroGetTemperatureStatisticsOfGroupRequestMessage,
                                OvaroGetTemperatureStatisticsOfGroupResponseMessage>(
        "get_temperature_statistics_of_group");
    map.registInvokMessageClass<OvaroGetTempStatisticsDistributionOfGroupsRequestMessage,
                                OvaroGetTempStatisticsDistributionOfGroupsResponseMessage>(
        "get_temperature_statistics_distribution_of_groups");
    map.registInvokMessageClass<OvaroGetTemperatureStatisticsOfPersonsRequestMessage,
                                OvaroGetTemperatureStatisticsOfPersonsResponseMessage>(
        "get_temperature_statistics_of_persons");
    map.registInvokMessageClass<OvaroGetTemperatureStatisticsOfPersonRequestMessage,
                                OvaroGetTemperatureStatisticsOfPersonResponseMessage>(
        "get_temperature_statistics_of_person");
}

} // namespace ovaro::registration
