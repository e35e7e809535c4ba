#pragma once
// How the flat functions hand text to their callers.

#include <string>

namespace tqpsdk::csdk {

// Stores a malloc'ed copy of text (with its NUL) in *out: 0, or -5 with
// *out null when the copy cannot be allocated.
int giveText(const std::string& text, char** out);

} // namespace tqpsdk::csdk
