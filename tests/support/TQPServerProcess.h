#pragma once
#include "ChildProcess.h"
#include "TestSupport.h"

#include <string>
#include <vector>

namespace kestrow::test {

// The protocol server program kestrow_tqp_test_server (tests/support/tqpserver)
// as a child process on 127.0.0.1, for tests of the client SDK against the
// real server side. The program and the client SDK cannot share a process,
// since both use the one transport of a process.
//
// The program gets "--port 0" and the extra options, for instance
//   {"--user", "admin:secret", "--files", dir().path() + "files"}
// (see the program's main.cpp for every option: --uid, --user NAME:PASSWORD
// (repeatable), --files DIR, --snap DIR, --media FILE.h264|DIR, --replies
// FILE.json, --unknown-code N, --fps N). It inherits
// the environment, so it reads the same KESTROW_DATA_DIR (and with it the
// same cipher key) as the test that starts it.
//
// Its standard input is a pipe from this process: it ends when stop() closes
// the pipe, and also when the test program dies. Its output goes to
// "server.log" in dir(); the tail of that log is printed when the program
// does not get ready and when the object dies in a failed test.
class TQPServerProcess {
public:
    explicit TQPServerProcess(std::vector<std::string> extraOptions = {});
    ~TQPServerProcess();
    TQPServerProcess(const TQPServerProcess&) = delete;
    TQPServerProcess& operator=(const TQPServerProcess&) = delete;

    // Whether the program said "READY <port>" (within 30 s of the start).
    bool ready() const { return m_port > 0; }
    // The TQP port it listens on; 0 when not ready.
    int port() const { return m_port; }
    // A folder of the process's own, removed with the object: put its
    // --files, --replies or --media there. The log file is in it too.
    TempDir& dir() { return m_dir; }
    const std::string& logPath() const { return m_log; }
    // The last lines of the program's log.
    std::string logTail(size_t lines = 40) const;

    // Posts a JSON object to every connection that has logged in; the
    // number of connections reached, -1 when the program did not answer.
    int post(const std::string& json);

    // Ends the program (closing its standard input, then signals if it
    // does not end) and waits for it. The destructor calls it.
    void stop();

    // The next line of the log that starts with the prefix, after the last
    // line any call has matched; empty after the time-out or when the
    // program has ended. The program writes "READY <port>", "LOGIN <user or
    // -> <code>", "POSTED <n>", "STREAM <channel> SESSION <id>" (the
    // session id on which a live stream's frames go) and "STREAM <channel>
    // STOPPED <frames sent>".
    std::string waitForLine(const std::string& prefix, int timeoutMs = 10000);

private:

    TempDir m_dir;
    std::string m_log;
    ChildProcess m_child;
    int m_port = 0;
    size_t m_readUpTo = 0;
};

} // namespace kestrow::test
