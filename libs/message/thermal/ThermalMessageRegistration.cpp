#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroTemperatureParamMessage.h"

namespace ovaro::registration {

void registerThermalMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroGetTemperatureParamRequestMessage, OvaroGetTemperatureParamResponseMessage>(
        "get_temperature_param");
    map.registInvokMessageClass<OvaroSetTemperatureParamRequestMessage, OvaroSetTemperatureParamResponseMessage>(
        "set_temperature_param");
}

} // namespace ovaro::registration
