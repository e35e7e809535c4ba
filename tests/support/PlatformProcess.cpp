#include "PlatformProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace kestrow::test {

namespace {

int readPortFile(const std::string& path)
{
    std::ifstream in(path);
    int port = 0;
    if (in >> port)
        return port;
    return 0;
}

int connectLoopback(int port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

PlatformProcess::PlatformProcess(const std::string& fixturesJson, std::vector<std::string> extraArgs,
                                 bool withRedirectPort)
{
    const std::string fixtures = m_dir.write("fixtures.json", fixturesJson);
    std::vector<std::string> args{"python3", sourceDir() + "/tests/support/platform/tqp_platform.py",
                                  "--port", "0",
                                  "--port-file", m_dir.path() + "port",
                                  "--control-port-file", m_dir.path() + "control",
                                  "--fixtures", fixtures,
                                  "--stdin-control"};
    if (withRedirectPort) {
        args.push_back("--redirect-port-file");
        args.push_back(m_dir.path() + "redirect");
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());

    if (!m_child.start(args, m_dir.path() + "platform.log"))
        return;
    // The port file is written last, once every port listens.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        m_port = readPortFile(m_dir.path() + "port");
        if (m_port > 0 || !m_child.running())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (m_port <= 0)
        return;
    m_controlPort = readPortFile(m_dir.path() + "control");
    if (withRedirectPort)
        m_redirectPort = readPortFile(m_dir.path() + "redirect");
    if (m_controlPort > 0)
        m_controlFd = connectLoopback(m_controlPort);
}

PlatformProcess::~PlatformProcess()
{
    stop();
}

bool PlatformProcess::ok(const std::string& reply)
{
    return reply.find("\"ok\": true") != std::string::npos || reply.find("\"ok\":true") != std::string::npos;
}

std::string PlatformProcess::command(const std::string& json)
{
    if (m_controlFd < 0)
        return std::string();
    const std::string line = json + "\n";
    size_t sent = 0;
    while (sent < line.size()) {
        ssize_t n = ::send(m_controlFd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return std::string();
        sent += static_cast<size_t>(n);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const size_t nl = m_pending.find('\n');
        if (nl != std::string::npos) {
            std::string reply = m_pending.substr(0, nl);
            m_pending.erase(0, nl + 1);
            return reply;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return std::string();
        pollfd pfd{m_controlFd, POLLIN, 0};
        if (::poll(&pfd, 1, static_cast<int>(left)) <= 0)
            continue;
        char buf[4096];
        ssize_t n = ::recv(m_controlFd, buf, sizeof buf, 0);
        if (n <= 0)
            return std::string();
        m_pending.append(buf, static_cast<size_t>(n));
    }
}

void PlatformProcess::stop()
{
    // The control connection goes first, so that the platform has no
    // client left; the end of its standard input then stops it.
    if (m_controlFd >= 0) {
        ::close(m_controlFd);
        m_controlFd = -1;
    }
    m_child.stop();
}

} // namespace kestrow::test
