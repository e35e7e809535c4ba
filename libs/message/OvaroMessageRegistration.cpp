#include "OvaroMessageRegistration.h"
#include "OvaroMessageMap.h"

namespace ovaro::registration {

void registerMessageMap(OvaroMessageRegistry& map)
{
    // The message subsystems add their calls here, in subsystem order, as
    // their libraries are written.
    (void)map;
}

} // namespace ovaro::registration
