#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

namespace ovaro::registration {

void registerLoginMessages(OvaroMessageRegistry& map)
{
    (void)map;
}

} // namespace ovaro::registration
