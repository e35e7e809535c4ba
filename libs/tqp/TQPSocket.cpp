#include "TQPSocket.h"

#include "MemoryPool.h"
#include "OvaroMutex.h"
#include "TQPLogMacros.h"
#include "TQPSocketManager.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <exception>
#include <vector>

std::atomic<int> TQPSocket::counter{0};

namespace {

Poco::Logger& logger()
{
    return Poco::Logger::get("TQP");
}

unsigned long identity(const void* p)
{
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p));
}

std::string uvText(int error)
{
    return std::string(uv_strerror(error));
}

// Exceptions must never unwind into libuv's C frames: every callback body
// runs through this guard.
template <typename F>
void guarded(const char* where, F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        TQP_ERROR(logger(), "%s exception: %s", std::string(where), std::string(e.what()));
    } catch (...) {
        TQP_ERROR(logger(), "%s unknown exception", std::string(where));
    }
}

// The classic inet_aton accepts short forms ("1.2.3") and refuses
// 255.255.255.255 through its INADDR_NONE result, as inet_addr does.
bool parseClassicIPv4(const std::string& text)
{
    if (text.empty())
        return false;
    return inet_addr(text.c_str()) != INADDR_NONE;
}

} // namespace

TQPSocket::TQPSocket(TQPSocketManager* manager, TQPSocketWorkMode workMode, const std::string& localIP, int localPort,
                     const std::string& remoteIP, int remotePort, uv_loop_t* loop, const std::string& name,
                     bool usingSSL, int sendBufferSize, int receiveBufferSize, int writeSlots)
    : m_manager(manager),
      m_loop(loop),
      m_localIP(localIP),
      m_localPort(localPort),
      m_remoteIP(remoteIP),
      m_remotePort(remotePort),
      m_workMode(workMode),
      m_usingSSL(usingSSL),
      m_sendBufferSize(sendBufferSize),
      m_receiveBufferSize(receiveBufferSize),
      m_slotCount(static_cast<uint16_t>(writeSlots < 2 ? 2 : (writeSlots > 65535 ? 65535 : writeSlots)))
{
    std::string socketName = name;
    setSocketName(socketName);
    m_slots = new WriteSlot[m_slotCount];
    for (int i = 0; i < m_slotCount; ++i) {
        m_slots[i].owner = this;
        m_slots[i].request.data = this;
    }
    setState(TQPSocketState_Closed);
    ++counter;
}

TQPSocket::~TQPSocket()
{
    if (m_resolverHints)
        delete m_resolverHints;
    delete m_resolver;
    for (int i = 0; i < m_slotCount; ++i) {
        if (m_slots[i].owned)
            delete[] m_slots[i].data;
    }
    delete[] m_slots;
    --counter;
}

void TQPSocket::printCounter()
{
    TQP_DEBUG(logger(), "TQPSocket Counter: %d", counter.load());
}

// ---------------------------------------------------------------- accessors

std::string TQPSocket::getSocketName()
{
    std::lock_guard<std::mutex> lock(m_infoLock);
    return m_socketName;
}

void TQPSocket::setSocketName(std::string& name)
{
    std::lock_guard<std::mutex> lock(m_infoLock);
    m_socketName = name;
}

TQPSocketInterface::TQPSocketWorkMode TQPSocket::getSocketWorkMode()
{
    return m_workMode;
}

int TQPSocket::getSocketState()
{
    return m_state.load();
}

TQPSocketNetWorkInfo TQPSocket::getNetWorkInfo()
{
    std::lock_guard<std::mutex> lock(m_infoLock);
    TQPSocketNetWorkInfo info;
    info.socketState = m_state.load();
    info.localIP = m_localIP;
    info.localPort = m_localPort;
    info.remoteIP = m_remoteIP;
    info.remotePort = m_remotePort;
    return info;
}

bool TQPSocket::getSocketUsingSSL()
{
    return m_usingSSL;
}

// ---------------------------------------------------------------- start

int TQPSocket::initHandle()
{
    if (m_handleInitialised)
        return 0;
    int ret = m_workMode == TQPSocketWorkMode_Server ? uv_tcp_init_ex(m_loop, &m_tcp, AF_INET)
                                                     : uv_tcp_init(m_loop, &m_tcp);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPSocket::initHandle uv_tcp_init error[%s]! %?X", uvText(ret), identity(this));
        return ret;
    }
    m_tcp.data = this;
    m_connectRequest.data = this;
    m_handleInitialised = true;
    return 0;
}

int TQPSocket::bindAndListen()
{
    std::string localIP;
    int localPort;
    {
        std::lock_guard<std::mutex> lock(m_infoLock);
        localIP = m_localIP.empty() ? std::string("0.0.0.0") : m_localIP;
        localPort = m_localPort;
    }
    struct sockaddr_in address {};
    int ret = uv_ip4_addr(localIP.c_str(), localPort, &address);
    if (ret == 0 && initHandle() != 0)
        ret = UV_EINVAL;
    if (ret == 0) {
        uv_os_fd_t fd;
        if (uv_fileno(reinterpret_cast<uv_handle_t*>(&m_tcp), &fd) == 0) {
            struct linger lingerValue {};
            lingerValue.l_onoff = 1;
            lingerValue.l_linger = 0;
            if (setsockopt(fd, SOL_SOCKET, SO_LINGER, &lingerValue, sizeof(lingerValue)) != 0)
                TQP_ERROR(logger(), "TQPSocket::bindAndListen setsockopt SO_LINGER[%?d] error! %?X", errno,
                          identity(this));
        }
        ret = uv_tcp_bind(&m_tcp, reinterpret_cast<const struct sockaddr*>(&address), 0);
    }
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPSocket::bindAndListen uv_tcp_bind(%s:%?d) error[%s]! %?X", localIP, localPort,
                  uvText(ret), identity(this));
        setState(TQPSocketState_BindError);
        deliver(TQPSocketEvent_BindOrListenFailed, nullptr, 0);
        return -1;
    }
    setRecvAndSendBuffSize(reinterpret_cast<uv_handle_t*>(&m_tcp));
    ret = uv_listen(reinterpret_cast<uv_stream_t*>(&m_tcp), 128, &TQPSocket::onConnectionEstablished);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPSocket::bindAndListen uv_listen error[%s]! %?X", uvText(ret), identity(this));
        setState(TQPSocketState_BindError);
        deliver(TQPSocketEvent_BindOrListenFailed, nullptr, 0);
        return -1;
    }
    // The port actually bound matters when 0 asked the system for one.
    std::string boundIP;
    int boundPort = 0;
    if (getSockName(&m_tcp, boundIP, boundPort)) {
        std::lock_guard<std::mutex> lock(m_infoLock);
        m_localPort = boundPort;
    }
    setState(TQPSocketState_Listening);
    deliver(TQPSocketEvent_Listening, nullptr, 0);
    return 0;
}

int TQPSocket::connect()
{
    std::string remoteIP;
    int remotePort;
    {
        std::lock_guard<std::mutex> lock(m_infoLock);
        remoteIP = m_remoteIP;
        remotePort = m_remotePort;
    }
    int ret = initHandle();
    if (ret != 0)
        return -1;
    if (parseClassicIPv4(remoteIP)) {
        struct sockaddr_in any {};
        uv_ip4_addr("0.0.0.0", 0, &any);
        ret = uv_tcp_bind(&m_tcp, reinterpret_cast<const struct sockaddr*>(&any), 0);
        if (ret != 0) {
            TQP_ERROR(logger(), "TQPSocket::connect uv_tcp_bind error[%s]! %?X", uvText(ret), identity(this));
            setState(TQPSocketState_BindError);
            deliver(TQPSocketEvent_BindOrListenFailed, nullptr, 0);
            return -1;
        }
        setRecvAndSendBuffSize(reinterpret_cast<uv_handle_t*>(&m_tcp));
        struct sockaddr_in address {};
        ret = uv_ip4_addr(remoteIP.c_str(), remotePort, &address);
        if (ret != 0) {
            TQP_ERROR(logger(), "TQPSocket::connect uv_ip4_addr(%s:%?d) error[%s]! %?X", remoteIP, remotePort,
                      uvText(ret), identity(this));
            return -1;
        }
        ret = uv_tcp_connect(&m_connectRequest, &m_tcp, reinterpret_cast<const struct sockaddr*>(&address),
                             &TQPSocket::onConnectFinished);
        if (ret != 0) {
            TQP_ERROR(logger(), "TQPSocket::connect uv_tcp_connect error[%s]! %?X", uvText(ret), identity(this));
            return -1;
        }
        return 0;
    }

    delete m_resolverHints;
    m_resolverHints = new struct addrinfo;
    std::memset(m_resolverHints, 0, sizeof(struct addrinfo));
    m_resolverHints->ai_family = AF_INET;
    m_resolverHints->ai_socktype = SOCK_STREAM;
    m_resolverHints->ai_protocol = IPPROTO_TCP;
    if (!m_resolver)
        m_resolver = new uv_getaddrinfo_t;
    std::memset(m_resolver, 0, sizeof(uv_getaddrinfo_t));
    m_resolver->data = this;
    ret = uv_getaddrinfo(m_loop, m_resolver, &TQPSocket::onDDNS, remoteIP.c_str(), "6667", m_resolverHints);
    if (ret != 0) {
        TQP_ERROR(logger(), "uv_getaddrinfo call error %s! %?X", uvText(ret), identity(this));
        changeSocketState(TQPSocketEvent_ResolveFailed, nullptr, 0);
        return ret;
    }
    return 0;
}

void TQPSocket::setDDNSToIP(const char* ip)
{
    std::string oldIP;
    {
        std::lock_guard<std::mutex> lock(m_infoLock);
        oldIP = m_remoteIP;
        m_remoteIP = ip ? ip : "";
    }
    TQP_CRITICAL(logger(), "DDNS : %s --> %s! %?X", oldIP, std::string(ip ? ip : ""), identity(this));
    connect();
}

int TQPSocket::close()
{
    setState(TQPSocketState_Closed);
    if (!m_handleInitialised) {
        delete this;
        return 0;
    }
    uv_handle_t* handle = reinterpret_cast<uv_handle_t*>(&m_tcp);
    if (!uv_is_closing(handle))
        uv_close(handle, &TQPSocket::onLocalCloseFinished);
    return 0;
}

void TQPSocket::onLocalCloseFinished(uv_handle_t* handle)
{
    guarded("TQPSocket::onLocalCloseFinished", [&] {
        if (handle && handle->data)
            delete static_cast<TQPSocket*>(handle->data);
    });
}

void TQPSocket::markClosing()
{
    OvaroMutex lock(m_writeLock, 210);
    m_closing.store(true);
}

// ---------------------------------------------------------------- events

void TQPSocket::deliver(int type, char* data, int length)
{
    // A socket being destroyed reports nothing more: its owner let it go.
    if (m_closing.load())
        return;
    TQPSocketData record;
    record.socket = this;
    record.dataLength = length;
    record.data = data;
    m_manager->changeSocketState(static_cast<TQPSocketEventType>(type), &record);
}

void TQPSocket::changeSocketState(int type, char* data, int length)
{
    if (type > TQPSocketEvent_BindOrListenFailed) {
        TQP_ERROR(logger(), "unkonw socket event type %?X", type);
    } else if (type == TQPSocketEvent_Connected) {
        readAddresses();
        getRecvAndSendBuffSize(reinterpret_cast<uv_handle_t*>(&m_tcp));
        setState(TQPSocketState_Open);
    } else if (type == TQPSocketEvent_WriteFinished || type == TQPSocketEvent_DataReceived) {
        setState(TQPSocketState_Open);
    } else if (type == TQPSocketEvent_Unused || type == TQPSocketEvent_Closed) {
        setState(TQPSocketState_Closed);
    } else if (type >= 0) {
        setState(type);
    }
    deliver(type, data, length);
}

void TQPSocket::readAddresses()
{
    std::string ip;
    int port = 0;
    if (getSockName(&m_tcp, ip, port)) {
        std::lock_guard<std::mutex> lock(m_infoLock);
        m_localIP = ip;
        m_localPort = port;
    }
    if (getPeerName(&m_tcp, ip, port)) {
        std::lock_guard<std::mutex> lock(m_infoLock);
        m_remoteIP = ip;
        m_remotePort = port;
    }
}

void TQPSocket::onConnectionEstablished(uv_stream_t* server, int status)
{
    guarded("TQPSocket::onConnectionEstablished", [&] {
        if (!server || !server->data) {
            logger().error("TQPSocket::onConnectionEstablished uv_stream_t NULL pointer");
            return;
        }
        static_cast<TQPSocket*>(server->data)->doOnConnectionEstablished(status);
    });
}

void TQPSocket::doOnConnectionEstablished(int status)
{
    if (status < 0) {
        TQP_ERROR(logger(), "TQPSocket::onConnectionEstablished error[%s]! %?X", uvText(status), identity(this));
        setState(TQPSocketState_Failed);
        deliver(TQPSocketEvent_Failed, nullptr, 0);
        return;
    }
    auto* peer = new TQPSocket(m_manager, TQPSocketWorkMode_Client, "", 0, "", 0, m_loop, "tmpSocket", m_usingSSL, 0,
                               0, ACCEPTED_WRITE_SLOTS);
    if (peer->initHandle() != 0) {
        peer->close();
        return;
    }
    int ret = uv_accept(reinterpret_cast<uv_stream_t*>(&m_tcp), reinterpret_cast<uv_stream_t*>(&peer->m_tcp));
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPSocket::onConnectionEstablished uv_accept  error[%s]!", uvText(ret));
        peer->close();
        return;
    }
    m_manager->addToCache(peer);
    peer->readAddresses();
    peer->getRecvAndSendBuffSize(reinterpret_cast<uv_handle_t*>(&peer->m_tcp));
    peer->setState(TQPSocketState_Open);
    peer->deliver(TQPSocketEvent_Connected, nullptr, 0);
    TQPSocketNetWorkInfo info = peer->getNetWorkInfo();
    TQP_DEBUG(logger(), "TQPSocket::onConnectionEstablished connect from client[%s:%d]! %?X", info.remoteIP,
              info.remotePort, identity(peer));
    // The event callback may already have let the peer go.
    if (peer->isClosing())
        return;
    ret = uv_tcp_keepalive(&peer->m_tcp, 1, 30);
    if (ret != 0)
        TQP_ERROR(logger(), "TQPSocket::onConnectionEstablished uv_tcp_keepalive failed,error[%s]! %?X",
                  uvText(ret), identity(peer));
    ret = uv_read_start(reinterpret_cast<uv_stream_t*>(&peer->m_tcp), &TQPSocket::allocBufferForRecv,
                        &TQPSocket::onReadFinished);
    if (ret != 0) {
        // A peer that cannot be read is as good as gone: say so, so that its
        // connection is cleaned up rather than left waiting for heartbeats.
        TQP_ERROR(logger(), "TQPSocket::onConnectionEstablished uv_read_start[%s]! %?X", uvText(ret),
                  identity(peer));
        peer->setState(TQPSocketState_Closed);
        peer->deliver(TQPSocketEvent_Closed, nullptr, 0);
    }
}

void TQPSocket::onConnectFinished(uv_connect_t* request, int status)
{
    guarded("TQPSocket::onConnectFinished", [&] {
        if (!request || !request->data) {
            logger().error("TQPSocket::onConnectFinished failed! request or request->data is null!");
            return;
        }
        static_cast<TQPSocket*>(request->data)->doOnConnectFinished(status);
    });
}

void TQPSocket::doOnConnectFinished(int status)
{
    if (status != 0) {
        setState(TQPSocketState_Failed);
        deliver(TQPSocketEvent_Failed, nullptr, 0);
        TQP_ERROR(logger(), "TQPSocket::onConnectFinished failed[%s]! %?X", uvText(status), identity(this));
        return;
    }
    m_tcp.data = this;
    int ret = uv_tcp_keepalive(&m_tcp, 1, 30);
    if (ret != 0)
        TQP_ERROR(logger(), "TQPSocket::onConnectFinished uv_tcp_keepalive failed,error[%s]! %?X", uvText(ret),
                  identity(this));
    ret = uv_read_start(reinterpret_cast<uv_stream_t*>(&m_tcp), &TQPSocket::allocBufferForRecv,
                        &TQPSocket::onReadFinished);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPSocket::onConnectFinished uv_read_start[%s]! %?X", uvText(ret), identity(this));
        return;
    }
    readAddresses();
    getRecvAndSendBuffSize(reinterpret_cast<uv_handle_t*>(&m_tcp));
    setState(TQPSocketState_Open);
    deliver(TQPSocketEvent_Connected, nullptr, 0);
    TQPSocketNetWorkInfo info = getNetWorkInfo();
    TQP_DEBUG(logger(), "TQPSocket::onConnectFinished connect to server[%s:%d]! %?X", info.remoteIP, info.remotePort,
              identity(this));
}

void TQPSocket::onDDNS(uv_getaddrinfo_t* request, int status, struct addrinfo* result)
{
    guarded("TQPSocket::onDDNS", [&] {
        if (!request || !request->data) {
            logger().error("onDDNS failed! resolver or resolver->data is null!");
            if (result)
                uv_freeaddrinfo(result);
            return;
        }
        static_cast<TQPSocket*>(request->data)->doOnDDNS(status, result);
    });
}

void TQPSocket::doOnDDNS(int status, struct addrinfo* result)
{
    if (status != 0 || !result) {
        TQP_ERROR(logger(), "onDDNS callback error %s! %?X", uvText(status != 0 ? status : UV_EAI_NONAME),
                  identity(this));
        if (result)
            uv_freeaddrinfo(result);
        changeSocketState(TQPSocketEvent_ResolveFailed, nullptr, 0);
        return;
    }
    char address[17] = {0};
    uv_ip4_name(reinterpret_cast<const struct sockaddr_in*>(result->ai_addr), address, 16);
    uv_freeaddrinfo(result);
    if (m_closing.load())
        return;
    setDDNSToIP(address);
}

// ---------------------------------------------------------------- receiving

void TQPSocket::allocBufferForRecv(uv_handle_t* handle, size_t suggestedSize, uv_buf_t* buf)
{
    buf->base = nullptr;
    buf->len = 0;
    guarded("TQPSocket::allocBufferForRecv", [&] {
        unsigned char* memory = MemoryPool::Instance().getMemory(static_cast<unsigned>(suggestedSize));
        if (!memory) {
            // libuv then reports UV_ENOBUFS to onReadFinished, which treats
            // it as a read error: the connection fails, the process goes on.
            TQP_ERROR(logger(), "TQPSocket::allocBufferForRecv! getMemory failed! %?X",
                      identity(handle ? handle->data : nullptr));
            TQPSocketManager::checkState();
            return;
        }
        buf->base = reinterpret_cast<char*>(memory);
        buf->len = suggestedSize;
    });
}

void TQPSocket::onReadFinished(uv_stream_t* stream, ssize_t count, const uv_buf_t* buf)
{
    guarded("TQPSocket::onReadFinished", [&] {
        if (!stream || !buf) {
            logger().error("TQPSocket::onReadFinished failed! client or buf is null!");
            return;
        }
        auto* socket = static_cast<TQPSocket*>(stream->data);
        if (!socket) {
            TQP_ERROR(logger(), "TQPSocket::onReadFinished failed! socket is null %?X", identity(stream));
            if (buf->base)
                MemoryPool::Instance().releaseRef(reinterpret_cast<unsigned char*>(buf->base));
            return;
        }
        socket->doOnReadFinished(count, buf);
    });
}

void TQPSocket::doOnReadFinished(ssize_t count, const uv_buf_t* buf)
{
    struct Release {
        char* base;
        ~Release()
        {
            if (base)
                MemoryPool::Instance().releaseRef(reinterpret_cast<unsigned char*>(base));
        }
    } release{buf->base};

    int state = m_state.load();
    if (state == TQPSocketState_Closed || state == TQPSocketState_Failed || state == TQPSocketState_BindError ||
        state >= 8)
        return;
    if (count < 0) {
        if (count != UV_EOF)
            TQP_ERROR(logger(), "TQPSocket::onReadFinished failed %s! %?X", uvText(static_cast<int>(count)),
                      identity(this));
        // Without this a failing read (no receive memory, reset) would be
        // reported again on every turn of the loop.
        uv_read_stop(reinterpret_cast<uv_stream_t*>(&m_tcp));
        setState(TQPSocketState_Closed);
        deliver(TQPSocketEvent_Closed, nullptr, 0);
        return;
    }
    if (count == 0) {
        TQP_ERROR(logger(), "TQPSocket::onReadFinished failed! read data size is 0 %?X", identity(this));
        return;
    }
    setState(TQPSocketState_Open);
    deliver(TQPSocketEvent_DataReceived, buf->base, static_cast<int>(count));
}

// ---------------------------------------------------------------- writing

int TQPSocket::canSend()
{
    return m_mediaReady.load() ? 0 : -1;
}

bool TQPSocket::hasPendingWrites()
{
    OvaroMutex lock(m_writeLock, 210);
    return m_completionIndex != m_fillIndex;
}

int TQPSocket::send(const char* data, int length)
{
    return queueWrite(data, length, nullptr, 0, true, false, "tryWrite Message failed, no more bufferArray left %?X");
}

int TQPSocket::sendMedia(const char* data, int length)
{
    return queueWrite(data, length, nullptr, 0, false, true, "tryWrite Media failed, no more bufferArray left %?X");
}

int TQPSocket::sendMedia(const char* head, int headLength, const char* frame, int frameLength)
{
    if (frameLength < 0 || (frameLength > 0 && !frame))
        return -1;
    return queueWrite(head, headLength, frame, frameLength, true, true,
                      "tryWrite Media failed, no more bufferArray left %?X");
}

int TQPSocket::queueWrite(const char* data, int length, const char* frame, int frameLength, bool copy, bool media,
                          const char* fullText)
{
    if (m_closing.load() || length <= 0 || !data || m_state.load() > 3)
        return -1;
    OvaroMutex lock(m_writeLock, 210);
    if (m_closing.load())
        return -1;
    if (media && !m_mediaReady.load())
        return -1;
    uint16_t next = static_cast<uint16_t>((m_fillIndex + 1) % m_slotCount);
    if (next == m_completionIndex) {
        TQP_ERROR(logger(), fullText, identity(this));
        return -1;
    }
    TQPLoopSignal* signal = m_manager->getSendSocketHandle();
    if (!signal)
        return -1;
    WriteSlot& slot = m_slots[m_fillIndex];
    if (copy) {
        // The frame is copied with its heads: the sender's buffer is only
        // promised for the call, and the write happens later on the loop.
        const int frameBytes = frame ? frameLength : 0;
        char* bytes = new char[static_cast<size_t>(length) + static_cast<size_t>(frameBytes)];
        std::memcpy(bytes, data, length);
        if (frameBytes > 0)
            std::memcpy(bytes + length, frame, static_cast<size_t>(frameBytes));
        slot.data = bytes;
        slot.owned = true;
        slot.length = length + frameBytes;
        slot.frame = nullptr;
        slot.frameLength = 0;
    } else {
        slot.data = const_cast<char*>(data);
        slot.owned = false;
        slot.length = length;
        slot.frame = frame;
        slot.frameLength = frame ? frameLength : 0;
    }
    slot.media = media;
    if (media)
        m_mediaReady.store(false);
    signal->socket = this;
    m_fillIndex = next;
    m_manager->postSignal(signal);
    return 0;
}

void TQPSocket::onWrite(TQPLoopSignal* signal)
{
    guarded("TQPSocket::onWrite", [&] {
        if (!m_closing.load()) {
            WriteSlot& slot = m_slots[m_issueIndex];
            if (slot.data) {
                uv_buf_t buffers[2];
                unsigned count = 1;
                buffers[0] = uv_buf_init(slot.data, static_cast<unsigned>(slot.length));
                if (slot.frame && slot.frameLength > 0) {
                    buffers[1] = uv_buf_init(const_cast<char*>(slot.frame), static_cast<unsigned>(slot.frameLength));
                    count = 2;
                }
                m_issueIndex = static_cast<uint16_t>((m_issueIndex + 1) % m_slotCount);
                int ret = uv_write(&slot.request, reinterpret_cast<uv_stream_t*>(&m_tcp), buffers, count,
                                   &TQPSocket::writeFinished);
                if (ret != 0)
                    writeFailed(ret);
            }
        }
    });
    m_manager->addSendSocketHandle(signal);
}

void TQPSocket::writeFinished(uv_write_t* request, int status)
{
    guarded("TQPSocket::writeFinished", [&] {
        if (!request || !request->data) {
            logger().error("writeFinished failed! req or req->data is null!");
            return;
        }
        static_cast<TQPSocket*>(request->data)->doWriteFinished(status);
    });
}

void TQPSocket::writeFailed(int status)
{
    if (m_closing.load())
        return;
    TQP_ERROR(logger(), "onWriteFinished failed! %s  %?X", uvText(status), identity(this));
    setState(TQPSocketState_Failed);
    deliver(TQPSocketEvent_Failed, nullptr, 0);
}

void TQPSocket::doWriteFinished(int status)
{
    if (status != 0) {
        // The slot stays taken: the socket refuses every later write anyway.
        writeFailed(status);
        return;
    }
    WriteSlot& slot = m_slots[m_completionIndex];
    if (slot.owned)
        delete[] slot.data;
    if (slot.media)
        m_mediaReady.store(true);
    slot.data = nullptr;
    slot.length = 0;
    slot.frame = nullptr;
    slot.frameLength = 0;
    slot.owned = false;
    slot.media = false;
    {
        // The full test of the writers reads the completion index.
        OvaroMutex lock(m_writeLock, 210);
        m_completionIndex = static_cast<uint16_t>((m_completionIndex + 1) % m_slotCount);
    }
    // A socket that already saw the end of its stream stays closed.
    int expected = TQPSocketState_Open;
    m_state.compare_exchange_strong(expected, TQPSocketState_Open);
    deliver(TQPSocketEvent_WriteFinished, nullptr, 0);
}

// ---------------------------------------------------------------- helpers

bool TQPSocket::getPeerName(uv_tcp_t* tcp, std::string& ip, int& port)
{
    struct sockaddr_storage address {};
    int length = sizeof(address);
    int ret = uv_tcp_getpeername(tcp, reinterpret_cast<struct sockaddr*>(&address), &length);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPSocket::getPeerName uv_tcp_getpeername error[%s]! %?X", uvText(ret), identity(tcp));
        return false;
    }
    if (address.ss_family != AF_INET)
        return false;
    char text[17] = {0};
    auto* in = reinterpret_cast<struct sockaddr_in*>(&address);
    if (uv_ip4_name(in, text, 16) != 0)
        return false;
    ip = text;
    port = ntohs(in->sin_port);
    return true;
}

bool TQPSocket::getSockName(uv_tcp_t* tcp, std::string& ip, int& port)
{
    struct sockaddr_storage address {};
    int length = sizeof(address);
    int ret = uv_tcp_getsockname(tcp, reinterpret_cast<struct sockaddr*>(&address), &length);
    if (ret != 0) {
        TQP_ERROR(logger(), "TQPSocket::getSockName uv_tcp_getsockname error[%s]! %?X", uvText(ret), identity(tcp));
        return false;
    }
    if (address.ss_family != AF_INET)
        return false;
    char text[17] = {0};
    auto* in = reinterpret_cast<struct sockaddr_in*>(&address);
    if (uv_ip4_name(in, text, 16) != 0)
        return false;
    ip = text;
    port = ntohs(in->sin_port);
    return true;
}

bool TQPSocket::isLocalConnect(uv_tcp_t* tcp)
{
    std::string peerIP;
    int peerPort = 0;
    if (!getPeerName(tcp, peerIP, peerPort)) {
        logger().error("TQPSocket::isLocalConnect getPeerName failed!");
        return false;
    }
    TQP_FATAL(logger(), "TQPSocket::isLocalConnect PeerIP[%s] Port[%d]!", peerIP, peerPort);
    uv_interface_address_t* addresses = nullptr;
    int count = 0;
    if (uv_interface_addresses(&addresses, &count) != 0 || count <= 0) {
        if (addresses)
            uv_free_interface_addresses(addresses, count);
        logger().error("TQPSocket::isLocalConnect uv_interface_addresses failed!");
        return false;
    }
    TQP_FATAL(logger(), "TQPSocket::isLocalConnect IP Count[%d]!", count);
    std::vector<std::string> local;
    for (int i = 0; i < count; ++i) {
        char text[64] = {0};
        if (addresses[i].address.address4.sin_family == AF_INET) {
            uv_ip4_name(&addresses[i].address.address4, text, sizeof(text));
            TQP_INFO(logger(), "TQPSocket::isLocalConnect IPv4 address: %s", std::string(text));
            local.emplace_back(text);
        } else if (addresses[i].address.address6.sin6_family == AF_INET6) {
            uv_ip6_name(&addresses[i].address.address6, text, sizeof(text));
            TQP_INFO(logger(), "TQPSocket::isLocalConnect IPv6 address: %s", std::string(text));
            local.emplace_back(text);
        }
    }
    uv_free_interface_addresses(addresses, count);
    for (const auto& address : local) {
        if (address == peerIP) {
            TQP_INFO(logger(), "TQPSocket::isLocalConnect Local Connect, PeerIP: %s", peerIP);
            return true;
        }
    }
    TQP_ERROR(logger(), "TQPSocket::isLocalConnect Remote Connect, PeerIP: %s", peerIP);
    return false;
}

void TQPSocket::setRecvAndSendBuffSize(uv_handle_t* handle)
{
    if (m_sendBufferSize > 0) {
        int value = m_sendBufferSize;
        int ret = uv_send_buffer_size(handle, &value);
        if (ret != 0)
            TQP_ERROR(logger(), "setRecvAndSendBuffSize uv_send_buffer_size failed %s! %?X", uvText(ret),
                      identity(this));
    }
    if (m_receiveBufferSize > 0) {
        int value = m_receiveBufferSize;
        int ret = uv_recv_buffer_size(handle, &value);
        if (ret != 0)
            TQP_ERROR(logger(), "setRecvAndSendBuffSize uv_recv_buffer_size failed %s! %?X", uvText(ret),
                      identity(this));
    }
}

void TQPSocket::getRecvAndSendBuffSize(uv_handle_t* handle)
{
    m_sendBufferSize = 0;
    m_receiveBufferSize = 0;
    uv_send_buffer_size(handle, &m_sendBufferSize);
    uv_recv_buffer_size(handle, &m_receiveBufferSize);
    TQP_DEBUG(logger(), "TQPSocket::sendBufferSize sendBufferSize[%d]  recvBufferSize[%d]! %?X", m_sendBufferSize,
              m_receiveBufferSize, identity(this));
}
