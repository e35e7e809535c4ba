#include "OvaroMessageRegistration.h"
#include "OvaroMessageMap.h"

namespace ovaro::registration {

void registerMessageMap(OvaroMessageRegistry& map)
{
    // The message subsystems add their calls here, in subsystem order.
    registerLoginSessionMessages(map);
    registerLoginMessages(map);
    registerDeviceMessages(map);
    registerMediaMessages(map);
    registerServerMessages(map);
    registerAlarmMessages(map);
    registerThermalMessages(map);
    registerPersonMessages(map);
    registerArchiveMessages(map);
    registerCompareStrategyMessages(map);
    registerSnapshotMessages(map);
    registerCompareResultMessages(map);
    registerTemperatureMessages(map);
    registerAttendanceMessages(map);
}

} // namespace ovaro::registration
