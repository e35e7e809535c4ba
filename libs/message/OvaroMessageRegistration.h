#pragma once
// The registration functions of the message libraries. Each subsystem's
// library defines its function and adds its call to the list of
// OvaroMessageMap::Init() or OvaroMessageMap1::Init().

class OvaroMessageRegistry;

namespace ovaro::registration {

// Every command of the first message library, in subsystem order.
void registerMessageMap(OvaroMessageRegistry& map);

} // namespace ovaro::registration
