#include "TQPServerProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <deque>
#include <iostream>
#include <sstream>
#include <thread>

namespace kestrow::test {

TQPServerProcess::TQPServerProcess(std::vector<std::string> extraOptions) : m_log(m_dir.path() + "server.log")
{
    std::vector<std::string> args{KESTROW_TQP_TEST_SERVER, "--port", "0"};
    args.insert(args.end(), extraOptions.begin(), extraOptions.end());

    if (!m_child.start(args, m_log)) {
        std::cerr << "cannot start " << args[0] << "\n";
        return;
    }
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
        if (std::chrono::steady_clock::now() >= deadline || !m_child.running())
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
    if (m_child.stdinFd() < 0)
        return -1;
    std::string command = "post ";
    for (char c : json)
        command += c == '\n' ? ' ' : c;
    command += '\n';
    size_t sent = 0;
    while (sent < command.size()) {
        const ssize_t n = ::write(m_child.stdinFd(), command.data() + sent, command.size() - sent);
        if (n <= 0)
            return -1;
        sent += static_cast<size_t>(n);
    }
    const std::string line = waitForLine("POSTED ", 10000);
    return line.empty() ? -1 : std::atoi(line.c_str() + 7);
}

void TQPServerProcess::stop()
{
    m_child.stop(std::chrono::seconds(10));
}

} // namespace kestrow::test
