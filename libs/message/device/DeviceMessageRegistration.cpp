#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

namespace ovaro::registration {

void registerDeviceMessages(OvaroMessageRegistry& map)
{
    (void)map;
}

} // namespace ovaro::registration
