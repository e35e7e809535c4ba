#pragma once
// Loopback fixtures for the socket, connection and heartbeat tests: a router
// that stands where the SDK's connection manage interface stands (it adopts
// connected sockets into a command manager and hands it every other socket
// event), a listener that records connection events, and plain POSIX peers
// that let a test read and write raw bytes.
#include "ITQPConnectionEventListener.h"
#include "TQPCommandManager.h"
#include "TQPSocketInterface.h"
#include "TQPSocketManager.h"
#include "TQPTestStream.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tqploop {

using tqptest::Bytes;

// Polls pred until it holds; the bound is generous and only stops a broken
// test from hanging, it is never what a test measures.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 10000);

struct ConnEvent {
    long connection;
    long session;
    int messageType;
    int eventType;
    unsigned long socket;
};

struct MediaEvent {
    long connection;
    long session;
    int streamId;
    std::string frame;
};

class RecordingListener : public ITQPConnectionEventListener
{
public:
    int hanldeEvent(long connectionHandle, long sessionHandle, const TQPMessageType& messageType,
                    TQPConnectionEventType eventType, unsigned long socket) override;
    int handleMedia(long connectionHandle, long sessionHandle, const TQPMessage& message, int streamId) override;
    int handlePost(long, long, const TQPMessage&) override { return 0; }

    std::vector<ConnEvent> events() const;
    std::vector<MediaEvent> media() const;
    size_t count(long connection, int eventType, int messageType = -1) const;
    void clear();

private:
    mutable std::mutex m_lock;
    std::vector<ConnEvent> m_events;
    std::vector<MediaEvent> m_media;
};

struct SocketEvent {
    TQPSocketEventType type;
    TQPSocketInterface* socket;
    std::string data;
};

// One test's view of the process-wide socket loop.
class LoopHarness
{
public:
    LoopHarness();
    ~LoopHarness();
    LoopHarness(const LoopHarness&) = delete;
    LoopHarness& operator=(const LoopHarness&) = delete;

    TQPCommandManager& manager() { return m_manager; }
    RecordingListener& listener() { return m_listener; }

    // Whether connected sockets are adopted into the command manager.
    void setAdopt(bool adopt) { m_adopt = adopt; }
    // Runs on the loop thread before an event is handled; may block it.
    void setHook(std::function<void(TQPSocketEventType, TQPSocketData*)> hook);

    TQPSocketInterface* listen(int& port);
    TQPSocketInterface* connect(const std::string& host, int port);
    // Waits for the connection adopted for socket.
    long handleOf(TQPSocketInterface* socket);
    // The accepted peer socket of the n-th accept (0-based).
    TQPSocketInterface* acceptedPeer(size_t index);

    std::vector<SocketEvent> socketEvents() const;
    size_t eventCount(TQPSocketInterface* socket, TQPSocketEventType type) const;
    bool waitEvent(TQPSocketInterface* socket, TQPSocketEventType type, size_t atLeast = 1, int timeoutMs = 10000);
    std::string received(TQPSocketInterface* socket) const;

    static int route(TQPSocketEventType type, TQPSocketData* data);

private:
    int onEvent(TQPSocketEventType type, TQPSocketData* data);

    RecordingListener m_listener;
    TQPCommandManager m_manager;
    bool m_adopt = true;
    mutable std::mutex m_lock;
    std::function<void(TQPSocketEventType, TQPSocketData*)> m_hook;
    std::vector<SocketEvent> m_socketEvents;
    std::map<TQPSocketInterface*, long> m_handles;
    std::vector<TQPSocketInterface*> m_accepted;
    std::set<TQPSocketInterface*> m_created;
};

// A plain blocking TCP endpoint for raw bytes.
class RawConn
{
public:
    explicit RawConn(int fd = -1) : m_fd(fd) {}
    ~RawConn();
    RawConn(RawConn&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    RawConn& operator=(RawConn&& other) noexcept;

    static RawConn connectTo(int port);
    bool valid() const { return m_fd >= 0; }
    void send(const Bytes& bytes);
    void send(const std::string& bytes);
    // Exactly n bytes, or fewer when the peer closed or the wait ran out.
    Bytes recvExact(size_t n, int timeoutMs = 10000);
    // One whole message (data head, then Len bytes); empty on failure.
    Bytes recvMessage(int timeoutMs = 10000);
    // True when the peer closed the stream (after draining what it sent).
    bool waitClosedByPeer(int timeoutMs = 10000);
    void close();

private:
    int m_fd;
};

class RawListener
{
public:
    RawListener();
    ~RawListener();
    int port() const { return m_port; }
    RawConn accept(int timeoutMs = 10000);

private:
    int m_fd = -1;
    int m_port = 0;
};

// A plain message of the given type on the default session.
TQPMessage commandMessage(unsigned char type, unsigned cseq, const std::string& payload, unsigned session = 0,
                          unsigned char ctrl = 0);
std::string payloadOf(const TQPMessage& msg);
unsigned beU32(const Bytes& b, size_t at);
unsigned beU16(const Bytes& b, size_t at);

} // namespace tqploop
