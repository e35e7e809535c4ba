#pragma once
#include "ChildProcess.h"
#include "TestSupport.h"

#include <string>
#include <vector>

namespace kestrow::test {

// The Python test platform (tests/support/platform) as a child process on
// loopback: started with a temporary port file and the given fixture file,
// ready once the port file is there; stopped when the object dies. Its
// standard input is a pipe from this process, so it also ends when the test
// program dies without cleaning up, and its output goes to platform.log in
// its folder, so that no test runner waits on a pipe that it holds. See the
// platform's README for the options and the control commands.
class PlatformProcess {
public:
    // fixturesJson: the content of the fixture file (users, replies).
    // extraArgs: further command-line options ("--second", "0.1", ...).
    // withRedirectPort: also listen on a redirect port (-4012 logins).
    explicit PlatformProcess(const std::string& fixturesJson = "{}", std::vector<std::string> extraArgs = {},
                             bool withRedirectPort = false);
    ~PlatformProcess();
    PlatformProcess(const PlatformProcess&) = delete;
    PlatformProcess& operator=(const PlatformProcess&) = delete;

    // Whether the platform listens and the control connection is open.
    bool ready() const { return m_port > 0 && m_controlFd >= 0; }
    int port() const { return m_port; }
    int controlPort() const { return m_controlPort; }
    // 0 without a redirect port.
    int redirectPort() const { return m_redirectPort; }

    // Sends one control command (a JSON object) and returns the reply line;
    // empty when the platform did not answer within 10 s.
    std::string command(const std::string& json);
    // Whether the reply of a command says "ok": true.
    static bool ok(const std::string& reply);

    // Ends the platform and waits for it; the destructor calls it.
    void stop();

private:
    TempDir m_dir;
    ChildProcess m_child;
    int m_port = 0;
    int m_controlPort = 0;
    int m_redirectPort = 0;
    int m_controlFd = -1;
    std::string m_pending;
};

} // namespace kestrow::test
