#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroHealthArchiveMessage.h"

namespace ovaro::registration {

void registerArchiveMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroAddHealthArchiveRequestMessage, OvaroAddHealthArchiveResponseMessage>(
        "add_health_Archive");
    map.registInvokMessageClass<OvaroModifyHealthArchiveRequestMessage, OvaroModifyHealthArchiveResponseMessage>(
        "modify_health_archive");
    map.registInvokMessageClass<OvaroDelHealthArchiveRequestMessage, OvaroDelHealthArchiveResponseMessage>(
        "del_health_archive");
    map.registInvokMessageClass<OvaroGetHealthArchiveRequestMessage, OvaroGetHealthArchiveResponseMessage>(
        "get_health_archive");
}

} // namespace ovaro::registration
