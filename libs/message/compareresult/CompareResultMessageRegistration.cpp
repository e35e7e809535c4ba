#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroGetSnapCompareResultMessage.h"

namespace ovaro::registration {

void registerCompareResultMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroGetSnapCompareResultRequestMessage, OvaroGetSnapCompareResultResponseMessage>(
        "get_snap_compare_result");
}

} // namespace ovaro::registration
