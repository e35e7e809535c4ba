#include "test_TQPServerSupport.h"

#include "OvaroUserLoginMessage.h"
#include "TQPMessageParser.h"

#include <Poco/DigestEngine.h>
#include <Poco/MD5Engine.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace tqpserver_test {

bool waitFor(const std::function<bool()>& pred, int timeoutMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int freePort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// ------------------------------------------------------------ raw client

RawTQPClient::~RawTQPClient()
{
    close();
}

bool RawTQPClient::connect(int port, int timeoutMs)
{
    return waitFor(
        [&] {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(static_cast<uint16_t>(port));
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
                m_fd = fd;
                return true;
            }
            ::close(fd);
            return false;
        },
        timeoutMs);
}

void RawTQPClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool RawTQPClient::sendRaw(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool RawTQPClient::send(const TQPMessage& msg)
{
    std::string buf(TQP_MAX_HEAD_LEN + msg.getPayloadDataLen() + 16, '\0');
    unsigned written = 0;
    if (TQPMessageParser::toBuf(msg, &buf[0], static_cast<unsigned>(buf.size()), written) != 0)
        return false;
    buf.resize(written);
    return sendRaw(buf);
}

bool RawTQPClient::sendMessage(unsigned char type, unsigned cseq, const std::string& payload, unsigned session,
                               unsigned char ctrl, unsigned char seqFlag)
{
    TQPMessage msg;
    TQPDataHead& head = msg.getTQPMessageHead().getTQPDataHead();
    head.setBeginMark(TQP_BEGIN_MARK);
    head.setMessageType(type);
    head.setSessionCtrlType(ctrl);
    head.setCSeq(cseq);
    head.setSessionID(session);
    head.setSeqFlag(seqFlag);
    head.setLen(static_cast<unsigned>(payload.size()));
    head.setFinishnMark(TQP_FINISH_MARK);
    if (!payload.empty())
        msg.setPayloadData(payload.data(), static_cast<unsigned>(payload.size()));
    return send(msg);
}

bool RawTQPClient::sendRequest(OvaroMessage& request, unsigned cseq, unsigned char ctrl, unsigned session)
{
    std::string text;
    if (request.toString(text) != 0)
        return false;
    return sendMessage(TQPMessageType_Request, cseq, text, session, ctrl);
}

bool RawTQPClient::readExact(char* buf, size_t n, int timeoutMs)
{
    size_t done = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (done < n) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
        if (left <= 0)
            return false;
        pollfd p{m_fd, POLLIN, 0};
        int r = ::poll(&p, 1, left);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        ssize_t got = ::recv(m_fd, buf + done, n - done, 0);
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

bool RawTQPClient::recvAny(Received& out, int timeoutMs)
{
    for (;;) {
        std::string buf(TQP_DATA_HEAD_LEN, '\0');
        if (!readExact(&buf[0], TQP_DATA_HEAD_LEN, timeoutMs))
            return false;
        const auto* b = reinterpret_cast<const unsigned char*>(buf.data());
        unsigned len = unsigned(b[11]) << 24 | unsigned(b[12]) << 16 | unsigned(b[13]) << 8 | b[14];
        buf.resize(TQP_DATA_HEAD_LEN + len);
        if (len && !readExact(&buf[TQP_DATA_HEAD_LEN], len, timeoutMs))
            return false;
        Received r;
        unsigned consumed = 0;
        if (TQPMessageParser::parse(&buf[0], static_cast<unsigned>(buf.size()), r.msg, consumed) != 0)
            return false;
        unsigned payloadLen = r.msg.getPayloadDataLen();
        r.payload = buf.substr(buf.size() - payloadLen);
        // Heartbeats of the server are answered by no one here; they are
        // not what a test waits for.
        if (r.payload.find("\"heartbeat\"") != std::string::npos || (r.type() == 1 && payloadLen == 0))
            continue;
        out = std::move(r);
        return true;
    }
}

bool RawTQPClient::recv(Received& out, int timeoutMs)
{
    if (!m_kept.empty()) {
        out = std::move(m_kept.front());
        m_kept.erase(m_kept.begin());
        return true;
    }
    return recvAny(out, timeoutMs);
}

bool RawTQPClient::recvType(unsigned char type, Received& out, int timeoutMs)
{
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
        if (it->type() == type) {
            out = std::move(*it);
            m_kept.erase(it);
            return true;
        }
    }
    for (;;) {
        Received r;
        if (!recvAny(r, timeoutMs))
            return false;
        if (r.type() == type) {
            out = std::move(r);
            return true;
        }
        m_kept.push_back(std::move(r));
    }
}

bool RawTQPClient::waitClosed(int timeoutMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char c;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            ssize_t got = ::recv(m_fd, &c, 1, 0);
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
                return true;
        }
    }
    return false;
}

// ------------------------------------------------------------ server

TestServer::TestServer(const std::string& uid)
{
    setLocalUID(uid);
    setListenIP("127.0.0.1");
    setMaxHandleThreadNum(4);
}

TestServer::~TestServer()
{
    unInit();
}

int TestServer::start(int listenPort)
{
    port = listenPort;
    setListenPort(port);
    return init();
}

void TestServer::handleReq(const TQPServerSessionInfo& info, OvaroMessage* msg)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_requests.push_back({msg->getCmd(), msg->getClassName(), info.getConnectionHandle(), info.getSessionHandle(),
                              info.getCSeq()});
        m_kept = info;
    }
    if (!answerRequests)
        return;
    if (msg->getCmd() == "user_login") {
        OvaroLoginResponseMessage reply;
        reply.setCode(loginCode);
        reply.m_nUserID = 7;
        reply.m_strServerUid = "DOZ_000000000001";
        sendJSonRespMessage(info, &reply);
        return;
    }
    OvaroResponseMessage reply;
    reply.m_strCmd = msg->getCmd();
    reply.setCode(0);
    sendJSonRespMessage(info, &reply);
}

int TestServer::handlePost(const TQPServerSessionInfo& info, OvaroMessage* msg)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_posts.push_back({msg->getCmd(), msg->getClassName(), info.getConnectionHandle(), info.getSessionHandle(),
                       info.getCSeq()});
    return 0;
}

int TestServer::handleMedia(const TQPServerSessionInfo& info, const ST_SDKAVFrameInfo& frame)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_media.emplace_back(std::string(frame.pszData, frame.nLength), std::string(frame.szDeviceID));
    return 0;
}

std::vector<std::pair<std::string, std::string>> TestServer::media() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_media;
}

int TestServer::handleEvent(TQPConnectionEventType type, long connectionHandle)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_connectionEvents.emplace_back(static_cast<int>(type), connectionHandle);
    return 0;
}

int TestServer::handleEvent(TQPServerSDKEventType type, void* record)
{
    std::lock_guard<std::mutex> lock(m_lock);
    switch (type) {
    case ServerEventType_Close:
        m_closeEvents.push_back(*static_cast<TQPServerCloseEvent*>(record));
        break;
    case ServerEventType_FileTrans:
        m_fileEvents.push_back(*static_cast<ST_SDKFileTransStateInfo*>(record));
        break;
    case ServerEventType_MemoryFile:
        if (offerMemoryFile) {
            auto* file = static_cast<ST_SDKMemoryFileInfo*>(record);
            file->block = memoryFile.data();
            file->blockSize = static_cast<long long>(memoryFile.size());
        }
        break;
    }
    return 0;
}

std::vector<TestServer::Call> TestServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

std::vector<TestServer::Call> TestServer::posts() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_posts;
}

std::vector<ST_SDKFileTransStateInfo> TestServer::fileEvents() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_fileEvents;
}

std::vector<TQPServerCloseEvent> TestServer::closeEvents() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_closeEvents;
}

std::vector<std::pair<int, long>> TestServer::connectionEvents() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_connectionEvents;
}

TQPServerSessionInfo TestServer::keptRecord() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_kept;
}

bool TestServer::waitRequests(size_t n) const
{
    return waitFor([&] { return requests().size() >= n; });
}

bool TestServer::waitFileState(int state, size_t atLeast) const
{
    return waitFor([&] {
        size_t n = 0;
        for (const auto& e : fileEvents())
            n += e.state == state;
        return n >= atLeast;
    });
}

// ------------------------------------------------------------ files

std::string md5Hex(const std::string& data)
{
    Poco::MD5Engine engine;
    engine.update(data.data(), data.size());
    return Poco::DigestEngine::digestToHex(engine.digest());
}

std::string md5sumOf(const std::string& path)
{
    std::string command = "md5sum '" + path + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::string();
    char digest[33] = {};
    size_t got = std::fread(digest, 1, 32, pipe);
    ::pclose(pipe);
    return std::string(digest, got);
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string patternData(size_t size, unsigned seed)
{
    std::string data(size, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        data[i] = static_cast<char>(x >> 16);
    }
    return data;
}

} // namespace tqpserver_test
