#pragma once
// A helper program run by a test as its child: standard input from a pipe
// that the test holds (the program ends when it closes, so a test that dies
// leaves no program behind), standard output and error into a log file.
#include <chrono>
#include <string>
#include <vector>

namespace kestrow::test {

class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // args[0] is the program (looked up in PATH when it names no folder).
    bool start(std::vector<std::string> args, const std::string& logPath);
    bool started() const { return m_pid > 0; }
    bool running() const;
    // The write end of the child's standard input; -1 once stopped.
    int stdinFd() const { return m_stdin; }
    // Closes the child's input, gives it `grace` to end, then terminates it.
    void stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

private:
    int m_pid = -1;
    int m_stdin = -1;
};

} // namespace kestrow::test
