#include "TQPSDKStandInMessages.h"

namespace tqpsdk {

void registerStandInMessages(OvaroMessageRegistry&) {}

} // namespace tqpsdk
