#include "OvaroMessageMap.h"
#include "OvaroMessageRegistration.h"

#include "OvaroPersonGroupMessage.h"
#include "OvaroPersonMessage.h"

namespace ovaro::registration {

void registerPersonMessages(OvaroMessageRegistry& map)
{
    map.registInvokMessageClass<OvaroAddPersonGroupRequestMessage, OvaroAddPersonGroupResponseMessage>("add_person_group");
    map.registInvokMessageClass<OvaroModifyPersonGroupRequestMessage, OvaroModifyPersonGroupResponseMessage>(
        "modify_person_group");
    map.registInvokMessageClass<OvaroDelPersonGroupRequestMessage, OvaroDelPersonGroupResponseMessage>("del_person_group");
    map.registInvokMessageClass<OvaroGetPersonGroupRequestMessage, OvaroGetPersonGroupResponseMessage>("get_person_group");
    map.registInvokMessageClass<OvaroAddPersonRequestMessage, OvaroAddPersonResponseMessage>("add_person");
    map.registInvokMessageClass<OvaroModifyPersonRequestMessage, OvaroModifyPersonResponseMessage>("modify_person");
    map.registInvokMessageClass<OvaroDelPersonRequestMessage, OvaroDelPersonResponseMessage>("del_person");
    map.registInvokMessageClass<OvaroGetPersonRequestMessage, OvaroGetPersonResponseMessage>("get_person");
    map.registInvokMessageClass<OvaroGetPersonTypeRequestMessage, OvaroGetPersonTypeResponseMessage>("get_person_type");
}

} // namespace ovaro::registration
