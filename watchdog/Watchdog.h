#pragma once
#include <string>
#include <sys/types.h>

namespace brevold {

// The process kept running, found by its exact process name.
inline const char* const kWatchedName = "DOZ";
// Beside the program: the last process id found, one line.
inline const char* const kResultFileName = "DOZ.txt";
inline const int kPeriodSeconds = 5;

// The folder of the running program with a trailing "/"; empty when unknown.
std::string bundleDirectory();

// Reads the file in pieces of at most 49 characters and copies the piece
// read last, line break included, into out (at least 50 bytes). out is left
// as it is when the file cannot be opened or is empty.
void parserFile(const char* path, char* out);

// The lowest id of a live (not zombie) process whose name in
// /proc/<pid>/comm is exactly name; -1 when there is none.
pid_t findProcessByExactName(const std::string& name);

// Starts folder + program with folder as its working directory, in a session
// of its own, stdin from /dev/null, without a shell. The new process id, or
// -1 (with the reason on stderr).
pid_t startDetached(const std::string& folder, const std::string& program);

// One pass of the watch loop: reaps ended children, looks for the watched
// process, writes the result file and either prints the progress line or
// starts the process. True when the process was found running.
bool checkOnce(const std::string& bundle);

// The endless watch loop.
[[noreturn]] void handle();

} // namespace brevold
