#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroSearchSnapFaceMessage.h"

namespace ovaro::registration {

void registerSnapshotMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroSearchSnapFaceRequestMessage, OvaroSearchSnapFaceResponseMessage>("search_snap_face");
}

} // namespace ovaro::registration
