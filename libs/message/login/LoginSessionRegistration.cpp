#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

namespace ovaro::registration {

// The login key, login, logout and forced-logout messages that the SDK's
// login path uses.
void registerLoginSessionMessages(OvaroMessageRegistry& map)
{
    (void)map;
}

} // namespace ovaro::registration
