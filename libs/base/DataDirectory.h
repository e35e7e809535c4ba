#pragma once
#include <string>

namespace kestrow {

// The folder that holds the configuration, logs, translations, images and
// snapshots: the executable's own folder, or the folder named by the
// environment variable KESTROW_DATA_DIR when it is set and not empty.
// Always ends with "/". Every path of the client is built from it.
std::string dataDirectory();

// The folder of the running executable, with a trailing "/"; empty when the
// executable's path cannot be had. Programs shipped beside the client
// (Brevold, DOZ) are found here.
std::string executableDirectory();

// dataDirectory() followed by a relative path.
std::string dataPath(const std::string& relative);

} // namespace kestrow
