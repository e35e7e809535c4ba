#pragma once
// The registration functions of the message libraries. Each message
// subsystem defines its function in its own folder; OvaroMessageMap::Init()
// and OvaroMessageMap1::Init() call them in subsystem order.

class OvaroMessageRegistry;

namespace ovaro::registration {

// Every command of the first message library, in subsystem order.
void registerMessageMap(OvaroMessageRegistry& map);

// Login, user, role and organisation messages (login/): the login path of
// the SDK, then user, role and organisation administration.
void registerLoginSessionMessages(OvaroMessageRegistry& map);
void registerLoginMessages(OvaroMessageRegistry& map);
// Device and channel messages (device/).
void registerDeviceMessages(OvaroMessageRegistry& map);
// Media and PTZ messages (media/).
void registerMediaMessages(OvaroMessageRegistry& map);

} // namespace ovaro::registration
