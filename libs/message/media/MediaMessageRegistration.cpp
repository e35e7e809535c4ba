#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

namespace ovaro::registration {

void registerMediaMessages(OvaroMessageRegistry& map)
{
    (void)map;
}

} // namespace ovaro::registration
