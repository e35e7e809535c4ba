#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroMobileAppCompareSubscribeMessage.h"

namespace ovaro::registration {

void registerCompareStrategyMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroAddMobileAppCompareSubscribeRequestMessage,
                                OvaroAddMobileAppCompareSubscribeResponseMessage>("add_mobile_app_compare_subscribe");
    map.registInvokMessageClass<OvaroDelMobileAppCompareSubscribeRequestMessage,
                                OvaroDelMobileAppCompareSubscribeResponseMessage>("del_mobile_app_compare_subscribe");
}

} // namespace ovaro::registration
