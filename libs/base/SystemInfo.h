#pragma once
#include <atomic>
#include <string>

// Producer of the "MacInfo" figures file that System's information thread
// keeps up to date and System::getSystemInfoByType reads. Exposed so that
// the writer's output can be checked against the reader.
namespace kestrow::systeminfo {

// Full path of the figures file: "MacInfo" in the data directory.
std::string macInfoPath();

// The nine lines of the figures file from /proc, statvfs and the processes
// named "CMU" and "DOZ", sampling CPU use over intervalMs. Empty when
// running turns false during the interval.
std::string collectMacInfo(int intervalMs, const std::atomic<bool>* running = nullptr);

// Collects and replaces the file at path atomically (temporary file in the
// same folder, then rename). 0 on success, -1 on failure or interruption.
int writeMacInfo(const std::string& path, int intervalMs, const std::atomic<bool>* running = nullptr);

} // namespace kestrow::systeminfo
