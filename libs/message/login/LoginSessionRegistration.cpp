#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroLoginKeyMessage.h"
#include "OvaroUserLoginMessage.h"

namespace ovaro::registration {

// The login key, login, logout and forced-logout messages that the SDK's
// login path uses.
void registerLoginSessionMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroLoginRequestMessage, OvaroLoginResponseMessage>("user_login");
    map.registInvokMessageClass<OvaroLogoutRequestMessage, OvaroLogoutResponseMessage>("user_logout");
    map.registInvokMessageClass<OvaroLoginKeyRequestMessage, OvaroLoginKeyResponseMessage>("get_login_key");
    map.registInvokMessageClass<OvaroUserLogoutNotifyMessage, OvaroResponseMessage>("notify_user_logout");
}

} // namespace ovaro::registration
