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
// Server, storage and upgrade messages (server/).
void registerServerMessages(OvaroMessageRegistry& map);
// Alarm messages (alarm/).
void registerAlarmMessages(OvaroMessageRegistry& map);
// Thermal camera messages (thermal/).
void registerThermalMessages(OvaroMessageRegistry& map);
// Person library messages (person/).
void registerPersonMessages(OvaroMessageRegistry& map);
// Person archive messages (archive/).
void registerArchiveMessages(OvaroMessageRegistry& map);
// Face compare strategy messages (comparestrategy/).
void registerCompareStrategyMessages(OvaroMessageRegistry& map);
// Face snapshot messages (snapshot/).
void registerSnapshotMessages(OvaroMessageRegistry& map);
// Face compare result messages (compareresult/).
void registerCompareResultMessages(OvaroMessageRegistry& map);
// Temperature screening messages (temperature/).
void registerTemperatureMessages(OvaroMessageRegistry& map);
// Attendance rules and results (attendance/).
void registerAttendanceMessages(OvaroMessageRegistry& map);

} // namespace ovaro::registration
