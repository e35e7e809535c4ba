// Downloads from a server that does not keep its word: a scripted TQP peer
// on loopback answers "download_file" with the size and digest a case gives
// and then sends the chunks the case gives. Whatever it sends, nothing lands
// past the caller's memory and nothing false is reported as finished.
#include "ITQPConnectionManager.h"
#include "LogCapture.h"
#include "OvaroFileTransferMessage.h"
#include "SdkTestSupport.h"
#include "TQPClientAPI.h"
#include "TQPClientFileTransManager.h"
#include "TQPClientSDKImpl.h"
#include "TQPConnectionManageInterface.h"
#include "TQPMessageParser.h"
#include "TQPSocketManager.h"
#include "TestSupport.h"
#include "test_TQPServerSupport.h"

#include <Poco/File.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using sdktest::waitUntil;
using tqpserver_test::md5Hex;

namespace {

constexpr unsigned kSessionId = 80000001;

// Accepts one connection; answers its first session-opening request with
// the reply text, then sends the chunks as file messages of that session,
// the last one closing it. Everything else it reads is ignored.
class ScriptedFileServer
{
public:
    ScriptedFileServer(std::string reply, std::vector<std::string> chunks)
        : m_reply(std::move(reply)), m_chunks(std::move(chunks))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(m_listen, 1) == 0 &&
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~ScriptedFileServer()
    {
        m_stop = true;
        m_thread.join();
        if (m_peer >= 0)
            ::close(m_peer);
        ::close(m_listen);
    }
    int port() const { return m_port; }

private:
    bool readable(int fd)
    {
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                return true;
        }
        return false;
    }
    bool readExact(char* buf, size_t n)
    {
        for (size_t done = 0; done < n;) {
            if (!readable(m_peer))
                return false;
            ssize_t got = ::recv(m_peer, buf + done, n - done, 0);
            if (got <= 0)
                return false;
            done += static_cast<size_t>(got);
        }
        return true;
    }
    bool send(TQPMessage& msg)
    {
        std::string buf(TQP_MAX_HEAD_LEN + msg.getPayloadDataLen() + 16, '\0');
        unsigned written = 0;
        if (TQPMessageParser::toBuf(msg, &buf[0], static_cast<unsigned>(buf.size()), written) != 0)
            return false;
        return ::send(m_peer, buf.data(), written, MSG_NOSIGNAL) == static_cast<ssize_t>(written);
    }
    static void fill(TQPMessage& msg, unsigned char type, unsigned char ctrl, unsigned cseq, const std::string& payload)
    {
        TQPDataHead& head = msg.getTQPMessageHead().getTQPDataHead();
        head.setBeginMark(TQP_BEGIN_MARK);
        head.setMessageType(type);
        head.setSessionCtrlType(ctrl);
        head.setCSeq(cseq);
        head.setSessionID(kSessionId);
        head.setLen(static_cast<unsigned>(payload.size()));
        head.setFinishnMark(TQP_FINISH_MARK);
        if (!payload.empty())
            msg.setPayloadData(payload.data(), static_cast<unsigned>(payload.size()));
    }
    void serve()
    {
        if (!readable(m_listen))
            return;
        m_peer = ::accept(m_listen, nullptr, nullptr);
        bool answered = false;
        for (;;) {
            std::string buf(TQP_DATA_HEAD_LEN, '\0');
            if (!readExact(&buf[0], TQP_DATA_HEAD_LEN))
                return;
            const auto* b = reinterpret_cast<const unsigned char*>(buf.data());
            unsigned len = unsigned(b[11]) << 24 | unsigned(b[12]) << 16 | unsigned(b[13]) << 8 | b[14];
            buf.resize(TQP_DATA_HEAD_LEN + len);
            if (len && !readExact(&buf[TQP_DATA_HEAD_LEN], len))
                return;
            TQPMessage request;
            unsigned consumed = 0;
            if (TQPMessageParser::parse(&buf[0], static_cast<unsigned>(buf.size()), request, consumed) != 0)
                return;
            const TQPDataHead& head = request.getTQPMessageHead().getTQPDataHead();
            if (answered || head.getMessageType() != TQPMessageType_Request ||
                head.getSessionCtrlType() != TQPSessionCtrlType_Open)
                continue;
            answered = true;
            TQPMessage reply;
            fill(reply, TQPMessageType_Response, TQPSessionCtrlType_Open, head.getCSeq(), m_reply);
            send(reply);
            unsigned cseq = 1;
            for (size_t i = 0; i < m_chunks.size(); ++i) {
                TQPMessage chunk;
                bool last = i + 1 == m_chunks.size();
                fill(chunk, TQPMessageType_File, last ? TQPSessionCtrlType_Close : TQPSessionCtrlType_Within, cseq++,
                     m_chunks[i]);
                send(chunk);
            }
        }
    }

    std::string m_reply;
    std::vector<std::string> m_chunks;
    int m_listen = -1;
    int m_peer = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

std::string downloadReply(long long size, const std::string& md5)
{
    OvaroDownloadFileResponseMessage reply;
    reply.setCode(0);
    reply.FileSize = size;
    reply.MD5 = md5;
    std::string text;
    reply.toString(text);
    return text;
}

struct States {
    std::mutex lock;
    std::vector<int> seen;
    static int record(long, long, TQPFileTransferState state, long long, void* user)
    {
        auto* self = static_cast<States*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        self->seen.push_back(state);
        return 0;
    }
    std::vector<int> get()
    {
        std::lock_guard<std::mutex> guard(lock);
        return seen;
    }
    bool ended()
    {
        auto s = get();
        return std::any_of(s.begin(), s.end(), [](int v) { return v >= TQPFileTransferState_Finished; });
    }
};

struct SinkBlock {
    char* at = nullptr;
    long long length = 0;
};
SinkBlock& sinkBlock()
{
    static SinkBlock block;
    return block;
}
int givingSink(std::string, long long, char*& buffer, long long& length)
{
    buffer = sinkBlock().at;
    length = sinkBlock().length;
    return 0;
}

enum class Target { Buffer, Sink, File };

struct Case {
    const char* name;
    Target target;
    long long announced;
    bool rightDigest;  // the digest of the chunks' bytes, else of other bytes
    std::vector<std::string> chunks;
    long long room;    // bytes of memory given to the download
    const char* why;   // in the log when the transfer fails; null: the open fails
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class ScriptedDownload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir.useAsDataDirectory();
        char uid[17];
        ASSERT_EQ(0, TQP_GenerateUID(uid, sizeof uid));
        ASSERT_EQ(0, TQP_SDKInit(uid, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (m_connection)
            TQPConnectionManageInterface::getInterface()->getCommandManager()->delTQPConnection(m_connection);
        TQP_SDKUnInit();
    }

    // A connection of the SDK's transport to the scripted server; the file
    // requests need no login of their own.
    long connect(int port)
    {
        TQPSocketInterface* socket = TQPSocketManageHelper::createTcpClientSocket("127.0.0.1", port, "scripted", false, 0, 0);
        if (!socket)
            return 0;
        ITQPConnectionManager* table = TQPConnectionManageInterface::getInterface()->getCommandManager();
        long handle = 0;
        waitUntil([&] { return table->isConnectionExistForLogin(socket, handle); }, 10000);
        m_connection = handle;
        return handle;
    }

    kestrow::test::TempDir m_dir;
    long m_connection = 0;
    States m_states;
};

class LyingServer : public ScriptedDownload, public ::testing::WithParamInterface<Case>
{
};

// The scripted peer itself is understood: told the truth, the client
// receives every byte in place and reports the end.
TEST_F(ScriptedDownload, AnHonestServerIsReceivedWhole)
{
    const std::vector<std::string> chunks = {std::string(20480, 'h'), std::string(7, 'i')};
    const std::string all = chunks[0] + chunks[1];
    ScriptedFileServer server(downloadReply(static_cast<long long>(all.size()), md5Hex(all)), chunks);
    long connection = connect(server.port());
    ASSERT_GT(connection, 0);
    std::vector<char> block(all.size() + 1, '#');
    long handle = 0;
    long long size = 0;
    ASSERT_EQ(0, TQPClientSDKImpl::getInstance()->getFileTransManager()->downloadFileOpen(
                     connection, block.data(), static_cast<long long>(all.size()), "f.bin", &States::record,
                     &m_states, handle, size));
    ASSERT_TRUE(waitUntil([&] { return m_states.ended(); }, 30000));
    EXPECT_EQ((std::vector<int>{TQPFileTransferState_Transferring, TQPFileTransferState_Finished}), m_states.get());
    EXPECT_EQ(all, std::string(block.data(), all.size()));
    EXPECT_EQ('#', block.back());
}

TEST_P(LyingServer, NothingLandsPastTheMemoryAndNothingFalseFinishes)
{
    const Case& c = GetParam();
    std::string all;
    for (auto& chunk : c.chunks)
        all += chunk;
    const std::string md5 = c.rightDigest ? md5Hex(all) : md5Hex(all + "x");
    ScriptedFileServer server(downloadReply(c.announced, md5), c.chunks);
    ASSERT_GT(server.port(), 0);
    long connection = connect(server.port());
    ASSERT_GT(connection, 0);
    kestrow::test::LogCapture log({"TQP"});

    // The memory given, inside a larger block whose rest must stay as it is.
    const size_t guard = 4096;
    std::vector<char> block(guard + static_cast<size_t>(std::max<long long>(c.room, 0)) + guard, '#');
    char* memory = block.data() + guard;
    TQPClientFileTransManager* files = TQPClientSDKImpl::getInstance()->getFileTransManager();
    long handle = 0;
    long long size = 0;
    int ret = 0;
    const std::string target = m_dir.path() + "target.bin";
    switch (c.target) {
    case Target::Buffer:
        ret = files->downloadFileOpen(connection, memory, c.room, "f.bin", &States::record, &m_states, handle, size);
        break;
    case Target::Sink:
        sinkBlock() = SinkBlock{memory, c.room};
        ret = files->downloadFileOpen(connection, "cached", "f.bin", &givingSink, &States::record, &m_states, handle,
                                      size);
        break;
    case Target::File:
        ret = files->downloadFileOpen(connection, target, "f.bin", &States::record, &m_states, handle, size);
        break;
    }
    auto states = [&] { return m_states.get(); };
    auto has = [&](int state) {
        auto s = states();
        return std::find(s.begin(), s.end(), state) != s.end();
    };
    if (c.why) {
        ASSERT_EQ(0, ret);
        ASSERT_TRUE(waitUntil([&] { return m_states.ended(); }, 30000));
        EXPECT_TRUE(has(TQPFileTransferState_Failed));
        EXPECT_TRUE(log.contains("TQP", c.why));
    } else {
        EXPECT_NE(0, ret);
        EXPECT_EQ(std::vector<int>{TQPFileTransferState_Stopped}, states());
    }
    EXPECT_FALSE(has(TQPFileTransferState_Finished));
    EXPECT_EQ(std::string(guard, '#'), std::string(block.data(), guard));
    EXPECT_EQ(std::string(guard, '#'), std::string(block.data() + block.size() - guard, guard));
    if (c.target == Target::File && Poco::File(target).exists()) {
        EXPECT_LE(static_cast<long long>(Poco::File(target).getSize()), c.announced);
    }
}

const std::string k10(10, 'a');

const std::string k16(16, 'b');
const std::string k40(40, 'c');

INSTANTIATE_TEST_SUITE_P(
    Downloads, LyingServer,
    ::testing::Values(
        Case{"BufferMoreBytesInOneChunk", Target::Buffer, 16, true, {k40}, 16, "data beyond the"},
        Case{"BufferMoreBytesOverTwoChunks", Target::Buffer, 16, true, {k10, k10}, 16, "data beyond the"},
        Case{"BufferMoreThanTheRoomLeft", Target::Buffer, 16, true, {k10, k40}, 32, "data beyond the"},
        Case{"BufferWrongDigest", Target::Buffer, 16, false, {k16}, 16, "buffer check md5 failed"},
        Case{"BufferNegativeSize", Target::Buffer, -20, true, {k40}, 16, nullptr},
        Case{"SinkMoreBytes", Target::Sink, 16, true, {k10, k40}, 16, "data beyond the"},
        Case{"SinkSmallerThanAnnounced", Target::Sink, 16, true, {k16}, 8, nullptr},
        Case{"SinkWithoutMemory", Target::Sink, 16, true, {k16}, 0, nullptr},
        Case{"FileMoreBytes", Target::File, 16, true, {k10, k40}, 0, "data beyond the"},
        Case{"FileWrongDigest", Target::File, 16, false, {k16}, 0, "buffer check md5 failed"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
