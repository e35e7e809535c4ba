#include "TQPServerProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <iostream>
#include <sstream>
#include <thread>

extern "C" char** environ;

namespace kestrow::test {

namespace {

bool running(int pid)
{
    return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0;
}

// Waits up to the given time for the child to end; true when it has.
bool reap(int pid, std::chrono::milliseconds within)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        pid_t r = ::waitpid(pid, nullptr, WNOHANG);
        if (r == pid || r < 0)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

TQPServerProcess::TQPServerProcess(std::vector<std::string> extraOptions) : m_log(m_dir.path() + "server.log")
{
    std::vector<std::string> args{KESTROW_TQP_TEST_SERVER, "--port", "0"};
    args.insert(args.end(), extraOptions.begin(), extraOptions.end());

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (rc != 0) {
        ::close(fds[1]);
        std::cerr << "cannot start " << args[0] << "\n";
        return;
    }
    m_pid = pid;
    m_stdin = fds[1];
    const std::string line = waitForLine("READY ", 30000);
    if (!line.empty())
        m_port = std::atoi(line.c_str() + 6);
    if (m_port <= 0)
        std::cerr << "kestrow_tqp_test_server did not get ready; its log ends with:\n" << logTail() << "\n";
}

TQPServerProcess::~TQPServerProcess()
{
    stop();
    if (::testing::Test::HasFailure())
        std::cerr << "kestrow_tqp_test_server log (tail):\n" << logTail() << "\n";
}

std::string TQPServerProcess::waitForLine(const std::string& prefix, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const std::string text = m_dir.read("server.log");
        size_t pos = m_readUpTo;
        for (;;) {
            const size_t end = text.find('\n', pos);
            if (end == std::string::npos)
                break;
            const std::string line = text.substr(pos, end - pos);
            pos = end + 1;
            if (line.compare(0, prefix.size(), prefix) == 0) {
                m_readUpTo = pos;
                return line;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline || !running(m_pid))
            return std::string();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string TQPServerProcess::logTail(size_t lines) const
{
    std::istringstream in(m_dir.read("server.log"));
    std::deque<std::string> tail;
    std::string line;
    while (std::getline(in, line)) {
        tail.push_back(line);
        if (tail.size() > lines)
            tail.pop_front();
    }
    std::string out;
    for (const auto& l : tail)
        out += l + "\n";
    return out;
}

int TQPServerProcess::post(const std::string& json)
{
    if (m_stdin < 0)
        return -1;
    std::string command = "post ";
    for (char c : json)
        command += c == '\n' ? ' ' : c;
    command += '\n';
    size_t sent = 0;
    while (sent < command.size()) {
        const ssize_t n = ::write(m_stdin, command.data() + sent, command.size() - sent);
        if (n <= 0)
            return -1;
        sent += static_cast<size_t>(n);
    }
    const std::string line = waitForLine("POSTED ", 10000);
    return line.empty() ? -1 : std::atoi(line.c_str() + 7);
}

void TQPServerProcess::stop()
{
    if (m_pid <= 0)
        return;
    if (m_stdin >= 0) {
        ::close(m_stdin);
        m_stdin = -1;
    }
    if (!reap(m_pid, std::chrono::seconds(10))) {
        ::kill(m_pid, SIGTERM);
        if (!reap(m_pid, std::chrono::seconds(5))) {
            ::kill(m_pid, SIGKILL);
            reap(m_pid, std::chrono::seconds(5));
        }
    }
    m_pid = -1;
}

} // namespace kestrow::test
