#include "test_LoopbackSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tqploop {

namespace {

std::mutex& routerLock()
{
    static std::mutex lock;
    return lock;
}

LoopHarness*& currentHarness()
{
    static LoopHarness* current = nullptr;
    return current;
}

bool waitReadable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    int r;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

} // namespace

bool waitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// ------------------------------------------------------------ listener

int RecordingListener::hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                                   TQPConnectionEventType eventType, unsigned long socket)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_events.push_back({connectionHandle, sessionHandle, static_cast<int>(messageType), static_cast<int>(eventType),
                        socket});
    return 0;
}

int RecordingListener::handleMedia(long connectionHandle, long sessionHandle, const TQPMessage& message, int streamId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_media.push_back({connectionHandle, sessionHandle, streamId,
                       std::string(message.getPayloadData(), message.getPayloadDataLen())});
    return 0;
}

std::vector<ConnEvent> RecordingListener::events() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_events;
}

std::vector<MediaEvent> RecordingListener::media() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_media;
}

size_t RecordingListener::count(long connection, int eventType, int messageType) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    size_t n = 0;
    for (const auto& e : m_events)
        if (e.connection == connection && e.eventType == eventType && (messageType < 0 || e.messageType == messageType))
            ++n;
    return n;
}

void RecordingListener::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_events.clear();
    m_media.clear();
}

// ------------------------------------------------------------ harness

LoopHarness::LoopHarness()
{
    m_manager.setEventListener(&m_listener);
    m_manager.setLocalUID("CU_0123456789AB");
    {
        std::lock_guard<std::mutex> lock(routerLock());
        currentHarness() = this;
    }
    TQPSocketManageHelper::startTQPSocketManage(&LoopHarness::route);
}

LoopHarness::~LoopHarness()
{
    {
        std::lock_guard<std::mutex> lock(routerLock());
        currentHarness() = nullptr;
    }
    m_manager.unInit();
    std::set<TQPSocketInterface*> sockets;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        sockets = m_created;
        sockets.insert(m_accepted.begin(), m_accepted.end());
    }
    for (auto* socket : sockets)
        if (TQPSocketManager::getInstace().FindSocket(socket))
            TQPSocketManageHelper::destorySocket(socket);
}

void LoopHarness::setHook(std::function<void(TQPSocketEventType, TQPSocketData*)> hook)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_hook = std::move(hook);
}

int LoopHarness::route(TQPSocketEventType type, TQPSocketData* data)
{
    std::lock_guard<std::mutex> lock(routerLock());
    LoopHarness* harness = currentHarness();
    return harness ? harness->onEvent(type, data) : 0;
}

int LoopHarness::onEvent(TQPSocketEventType type, TQPSocketData* data)
{
    std::function<void(TQPSocketEventType, TQPSocketData*)> hook;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        hook = m_hook;
    }
    if (hook)
        hook(type, data);
    // Recorded once handled, so that a test that saw the event also sees
    // what the connection made of it.
    SocketEvent record{type, data->socket, data->data ? std::string(data->data, data->dataLength) : std::string()};
    int ret = 0;
    if (type == TQPSocketEvent_Connected) {
        bool accepted;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            accepted = !m_created.count(data->socket);
        }
        if (m_adopt) {
            long handle = 0;
            ret = m_manager.addTQPConnection(data->socket, 65536, 262144, handle);
            if (ret == 0) {
                std::lock_guard<std::mutex> lock(m_lock);
                m_handles[data->socket] = handle;
            }
        }
        std::lock_guard<std::mutex> lock(m_lock);
        if (accepted)
            m_accepted.push_back(data->socket);
        m_socketEvents.push_back(record);
        return ret;
    }
    ret = m_manager.handleSocketEvent(type, data);
    std::lock_guard<std::mutex> lock(m_lock);
    m_socketEvents.push_back(record);
    return ret;
}

TQPSocketInterface* LoopHarness::listen(int& port)
{
    TQPSocketInterface* socket =
        TQPSocketManageHelper::createTcpServerSocket("127.0.0.1", 0, "testServer", false, 0, 0);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_created.insert(socket);
    }
    waitEvent(socket, TQPSocketEvent_Listening);
    port = socket->getNetWorkInfo().localPort;
    return socket;
}

TQPSocketInterface* LoopHarness::connect(const std::string& host, int port)
{
    std::lock_guard<std::mutex> routing(routerLock());  // the connect event must find the socket marked as ours
    TQPSocketInterface* socket = TQPSocketManageHelper::createTcpClientSocket(host, port, "testClient", false, 0, 0);
    std::lock_guard<std::mutex> lock(m_lock);
    m_created.insert(socket);
    return socket;
}

long LoopHarness::handleOf(TQPSocketInterface* socket)
{
    long handle = 0;
    waitUntil([&] {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_handles.find(socket);
        if (it == m_handles.end())
            return false;
        handle = it->second;
        return true;
    });
    return handle;
}

TQPSocketInterface* LoopHarness::acceptedPeer(size_t index)
{
    TQPSocketInterface* peer = nullptr;
    waitUntil([&] {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_accepted.size() <= index)
            return false;
        peer = m_accepted[index];
        return true;
    });
    return peer;
}

std::vector<SocketEvent> LoopHarness::socketEvents() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_socketEvents;
}

size_t LoopHarness::eventCount(TQPSocketInterface* socket, TQPSocketEventType type) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    size_t n = 0;
    for (const auto& e : m_socketEvents)
        if (e.socket == socket && e.type == type)
            ++n;
    return n;
}

bool LoopHarness::waitEvent(TQPSocketInterface* socket, TQPSocketEventType type, size_t atLeast, int timeoutMs)
{
    return waitUntil([&] { return eventCount(socket, type) >= atLeast; }, timeoutMs);
}

std::string LoopHarness::received(TQPSocketInterface* socket) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::string all;
    for (const auto& e : m_socketEvents)
        if (e.socket == socket && e.type == TQPSocketEvent_DataReceived)
            all += e.data;
    return all;
}

// ------------------------------------------------------------ raw peers

RawConn::~RawConn()
{
    close();
}

RawConn& RawConn::operator=(RawConn&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

RawConn RawConn::connectTo(int port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return RawConn();
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return RawConn(fd);
}

void RawConn::send(const Bytes& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

void RawConn::send(const std::string& bytes)
{
    send(Bytes(bytes.begin(), bytes.end()));
}

Bytes RawConn::recvExact(size_t n, int timeoutMs)
{
    Bytes out;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out.size() < n) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
        if (left <= 0 || !waitReadable(m_fd, left))
            break;
        unsigned char buffer[65536];
        size_t want = std::min(sizeof(buffer), n - out.size());
        ssize_t got = ::recv(m_fd, buffer, want, 0);
        if (got <= 0)
            break;
        out.insert(out.end(), buffer, buffer + got);
    }
    return out;
}

Bytes RawConn::recvMessage(int timeoutMs)
{
    Bytes head = recvExact(22, timeoutMs);
    if (head.size() != 22)
        return {};
    Bytes rest = recvExact(beU32(head, 11), timeoutMs);
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
}

bool RawConn::waitClosedByPeer(int timeoutMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
        if (left <= 0 || !waitReadable(m_fd, left))
            return false;
        unsigned char buffer[4096];
        ssize_t got = ::recv(m_fd, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return true;
    }
}

void RawConn::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

RawListener::RawListener()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(m_fd, 16);
    socklen_t length = sizeof(address);
    getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
}

RawListener::~RawListener()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

RawConn RawListener::accept(int timeoutMs)
{
    if (!waitReadable(m_fd, timeoutMs))
        return RawConn();
    int fd = ::accept(m_fd, nullptr, nullptr);
    if (fd >= 0) {
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    }
    return RawConn(fd);
}

// ------------------------------------------------------------ messages

TQPMessage commandMessage(unsigned char type, unsigned cseq, const std::string& payload, unsigned session,
                          unsigned char ctrl)
{
    tqptest::MsgDesc desc;
    desc.type = type;
    desc.ctrl = ctrl;
    desc.cseq = cseq;
    desc.session = session;
    desc.payload = payload;
    return tqptest::makeMessage(desc);
}

std::string payloadOf(const TQPMessage& msg)
{
    return msg.getPayloadData() ? std::string(msg.getPayloadData(), msg.getPayloadDataLen()) : std::string();
}

unsigned beU32(const Bytes& b, size_t at)
{
    return (unsigned(b[at]) << 24) | (unsigned(b[at + 1]) << 16) | (unsigned(b[at + 2]) << 8) | unsigned(b[at + 3]);
}

unsigned beU16(const Bytes& b, size_t at)
{
    return (unsigned(b[at]) << 8) | unsigned(b[at + 1]);
}

} // namespace tqploop
