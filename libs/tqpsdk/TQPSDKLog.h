#pragma once
#include "TQPLogMacros.h"

#include <Poco/Logger.h>

namespace tqpsdk {

// The SDK writes to "TQP"; the media frame buffer and one error of the
// connection manage interface to "SDK".
inline Poco::Logger& log() { return Poco::Logger::get("TQP"); }
inline Poco::Logger& sdkLog() { return Poco::Logger::get("SDK"); }

// Bound of every lock of the protocol, in seconds.
constexpr unsigned LOCK_SECONDS = 210;

} // namespace tqpsdk
