#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroAlarmNotifyMessage.h"
#include "OvaroGetAlarmMessage.h"
#include "OvaroSetAlarmMessage.h"

namespace ovaro::registration {

void registerAlarmMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroAlarmNotifyMessage, OvaroResponseMessage>("alarm_notify_message");
    map.registInvokMessageClass<OvaroGetAlarmMessageRequestMessage, OvaroGetAlarmMessageResponseMessage>("get_alarm_message");
    map.registInvokMessageClass<OvaroSetAlarmMessageRequestMessage, OvaroSetAlarmMessageResponseMessage>("set_alarm_message");
}

} // namespace ovaro::registration
