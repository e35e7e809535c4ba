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
}

} // namespace ovaro::registration
