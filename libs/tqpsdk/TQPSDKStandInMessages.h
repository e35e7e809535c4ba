#pragma once
// Forwards to the alarm and server message libraries, which now hold these
// classes; registerStandInMessages is left empty for the callers still
// naming it.
#include "OvaroAddServerParamMessage.h"
#include "OvaroAlarmNotifyMessage.h"
#include "OvaroSubscribeServerParamMessage.h"

class OvaroMessageRegistry;

namespace tqpsdk {
// Does nothing: the message libraries register these commands themselves.
void registerStandInMessages(OvaroMessageRegistry& map);
} // namespace tqpsdk
