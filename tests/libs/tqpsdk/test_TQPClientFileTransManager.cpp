// The client's file transfer requests against the Python test platform,
// whose reply table decides what the server answers to "upload_file" and
// "download_file": argument and path checks, the reply wait, the server's
// refusals, buffers that are too small and 64-bit sizes.
#include "SdkTestSupport.h"
#include "test_TQPServerSupport.h"

#include "TQPClientFileTransManager.h"
#include "TQPClientSDKImpl.h"

#include <Poco/File.h>
#include <Poco/JSON/Object.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

using namespace sdktest;

namespace {

struct States {
    std::mutex lock;
    std::vector<std::pair<int, long long>> seen;  // (state, bytes)
    std::vector<long> handles;

    static int record(long, long handle, TQPFileTransferState state, long long bytes, void* user)
    {
        auto* self = static_cast<States*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        self->seen.emplace_back(state, bytes);
        self->handles.push_back(handle);
        return 0;
    }
    std::vector<int> states()
    {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<int> out;
        for (auto& s : seen)
            out.push_back(s.first);
        return out;
    }
};

int sinkGiving(std::string, long long, char*& buffer, long long& length);

struct SinkCall {
    std::string name;
    long long size = -1;
    char* give = nullptr;
    long long giveLength = 0;
    int result = 0;
};
SinkCall& sinkCall()
{
    static SinkCall call;
    return call;
}

int sinkGiving(std::string name, long long size, char*& buffer, long long& length)
{
    sinkCall().name = name;
    sinkCall().size = size;
    buffer = sinkCall().give;
    length = sinkCall().giveLength;
    return sinkCall().result;
}

class ClientFileRequests : public SdkTest
{
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        ASSERT_EQ(0, login(m_login));
        sinkCall() = SinkCall();
    }

    void setReply(const std::string& command, const std::string& entry)
    {
        control(R"({"cmd": "set_reply", "command": ")" + command + "\", " + entry + "}");
    }

    // The file requests that reached the platform.
    std::vector<Poco::JSON::Object::Ptr> fileRequests()
    {
        auto up = logEntries("message", "upload_file");
        auto down = logEntries("message", "download_file");
        up.insert(up.end(), down.begin(), down.end());
        return up;
    }

    long m_login = 0;
    States m_states;
};

TEST(ClientFileRequestsWithoutSdk, RefusedBeforeInit)
{
    long handle = 0;
    long long size = 0;
    char buffer[4];
    EXPECT_EQ(-4, TQP_uploadFileOpen(1, "a", "b", &States::record, nullptr, handle));
    EXPECT_EQ(-4, TQP_downloadFileOpen(1, "a", "b", &States::record, nullptr, handle, size));
    EXPECT_EQ(-4, TQP_downloadFileOpen(1, buffer, sizeof buffer, "b", &States::record, nullptr, handle, size));
    EXPECT_EQ(-4, TQP_downloadFileOpen(1, "a", "b", &sinkGiving, &States::record, nullptr, handle, size));
    TQP_uploadFileClose(handle);
    TQP_downloadFileClose(handle);
}

TEST_F(ClientFileRequests, ArgumentsAndPathsAreCheckedBeforeAnythingIsSent)
{
    const std::string local = m_dir.write("local.bin", "0123456789");
    const std::string target = m_dir.path() + "target.bin";
    char buffer[16];
    long long size = 0;
    auto cb = &States::record;
    void* user = &m_states;
    struct Case {
        const char* name;
        std::function<int(long&)> open;
    };
    const long c = m_login;
    std::vector<Case> cases = {
        {"upload, no connection", [&](long& h) { return TQP_uploadFileOpen(0, local, "r", cb, user, h); }},
        {"upload, no local path", [&](long& h) { return TQP_uploadFileOpen(c, "", "r", cb, user, h); }},
        {"upload, no callback", [&](long& h) { return TQP_uploadFileOpen(c, local, "r", nullptr, user, h); }},
        {"upload, remote folder /", [&](long& h) { return TQP_uploadFileOpen(c, local, "dir/", cb, user, h); }},
        {"upload, remote folder \\", [&](long& h) { return TQP_uploadFileOpen(c, local, "dir\\", cb, user, h); }},
        {"file, negative connection",
         [&](long& h) { return TQP_downloadFileOpen(-5, target, "r", cb, user, h, size); }},
        {"file, no callback", [&](long& h) { return TQP_downloadFileOpen(c, target, "r", nullptr, user, h, size); }},
        {"file, no local path", [&](long& h) { return TQP_downloadFileOpen(c, "", "r", cb, user, h, size); }},
        {"file, local folder /", [&](long& h) { return TQP_downloadFileOpen(c, m_dir.path(), "r", cb, user, h, size); }},
        {"file, local folder \\", [&](long& h) { return TQP_downloadFileOpen(c, "x\\", "r", cb, user, h, size); }},
        {"file, remote folder", [&](long& h) { return TQP_downloadFileOpen(c, target, "a/b/", cb, user, h, size); }},
        {"buffer, no buffer",
         [&](long& h) { return TQP_downloadFileOpen(c, nullptr, 16, "r", cb, user, h, size); }},
        {"buffer, no length", [&](long& h) { return TQP_downloadFileOpen(c, buffer, 0, "r", cb, user, h, size); }},
        {"buffer, no callback",
         [&](long& h) { return TQP_downloadFileOpen(c, buffer, 16, "r", nullptr, user, h, size); }},
        {"buffer, remote folder",
         [&](long& h) { return TQP_downloadFileOpen(c, buffer, 16, "r\\", cb, user, h, size); }},
        {"sink, no sink",
         [&](long& h) { return TQP_downloadFileOpen(c, "n", "r", TransInfoCallbackFun(nullptr), cb, user, h, size); }},
        {"sink, no callback",
         [&](long& h) { return TQP_downloadFileOpen(c, "n", "r", &sinkGiving, nullptr, user, h, size); }},
        {"sink, local folder",
         [&](long& h) { return TQP_downloadFileOpen(c, "n/", "r", &sinkGiving, cb, user, h, size); }},
        {"sink, remote folder",
         [&](long& h) { return TQP_downloadFileOpen(c, "n", "r/", &sinkGiving, cb, user, h, size); }},
    };
    auto& log = capture();
    for (auto& test : cases) {
        long handle = 12345;
        EXPECT_EQ(-1, test.open(handle)) << test.name;
        EXPECT_EQ(12345, handle) << test.name;
    }
    EXPECT_TRUE(log.contains("TQP", "TQPClientFileTransManager::uploadFileOpen failed, bad parameter, ConnectionHandle = 0"));
    EXPECT_TRUE(log.contains("TQP", "TQPClientFileTransManager::uploadFileOpen RomoteFile path is illegal"));
    EXPECT_TRUE(log.contains("TQP", "TQPClientFileTransManager::downloadFileOpen LocalFile path is illegal"));
    EXPECT_FALSE(log.contains("TQP", "newSession, ConnectionHandle"));
    EXPECT_TRUE(fileRequests().empty());
    EXPECT_TRUE(m_states.states().empty());
    EXPECT_FALSE(Poco::File(target).exists());
}

TEST_F(ClientFileRequests, UploadFromAFolderPathFailsOnTheFileNotThePath)
{
    // Only the remote path is checked for a trailing separator on upload;
    // the folder then fails as "no such file" before any request.
    auto& log = capture();
    long handle = 0;
    EXPECT_EQ(-1205, TQP_uploadFileOpen(m_login, m_dir.path(), "x.bin", &States::record, &m_states, handle));
    EXPECT_TRUE(log.contains("TQP", "TQPClientFileTransManager::uploadFileStartCommand getFileTransInfo failed, nRet = -1205"));
    EXPECT_TRUE(log.contains("TQP", "uploadFileOpen uploadFileStartCommand failed, delSession, nRet = -1205"));
    EXPECT_TRUE(fileRequests().empty());
    EXPECT_TRUE(m_states.states().empty());
}

TEST_F(ClientFileRequests, UploadAnnouncesSizeDigestAndPathOnANewSessionThenSendsTheChunks)
{
    setReply("upload_file", R"("reply": {"Code": 0})");
    // Two chunks: 20480 bytes, then 1 byte marked as the session's last.
    std::string content(20481, 'k');
    content[20480] = 'z';
    const std::string local = m_dir.write("up.bin", content);
    long handle = 0;
    for (const std::string remote : {std::string("a/b/up.bin"), std::string("")}) {
        control(R"({"cmd": "clear_log"})");
        ASSERT_EQ(0, TQP_uploadFileOpen(m_login, local, remote, &States::record, &m_states, handle)) << remote;
        EXPECT_NE(0, handle);
        ASSERT_TRUE(waitUntil([&] {
            auto s = m_states.states();
            return std::count(s.begin(), s.end(), int(TQPFileTransferState_Finished)) >= 1;
        }));
        auto requests = logEntries("message", "upload_file");
        ASSERT_EQ(1u, requests.size());
        auto head = requests[0]->getObject("head");
        EXPECT_EQ(1, head->getValue<int>("ctrl"));
        auto data = requests[0]->getObject("body")->getObject("Data");
        EXPECT_EQ(20481, data->getValue<long long>("FileSize"));
        EXPECT_EQ(tqpserver_test::md5Hex(content), data->getValue<std::string>("MD5"));
        EXPECT_EQ(remote, data->getValue<std::string>("URL"));
        ASSERT_TRUE(waitUntil([&] {
            size_t chunks = 0;
            for (auto& e : logEntries("message"))
                if (e->getObject("head")->getValue<int>("type") == 5)
                    ++chunks;
            return chunks == 2;
        }));
        auto opened = logEntries("session_opened");
        ASSERT_EQ(1u, opened.size());
        const long long sessionId = opened[0]->getValue<long long>("session_id");
        std::vector<std::pair<int, int>> chunks;  // (ctrl, payload length)
        for (auto& e : logEntries("message")) {
            auto h = e->getObject("head");
            if (h->getValue<int>("type") == 5) {
                chunks.emplace_back(h->getValue<int>("ctrl"), h->getValue<int>("payload_len"));
                EXPECT_EQ(sessionId, h->getValue<long long>("session_id"));
            }
        }
        EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 20480}, {3, 1}}), chunks);
        {
            std::lock_guard<std::mutex> guard(m_states.lock);
            ASSERT_FALSE(m_states.seen.empty());
            EXPECT_EQ(TQPFileTransferState_Transferring, m_states.seen.front().first);
            EXPECT_EQ(std::make_pair(int(TQPFileTransferState_Finished), 20481LL), m_states.seen.back());
            m_states.seen.clear();
        }
    }
}

TEST_F(ClientFileRequests, AMissingReplyEndsTheWaitAfterItsStepsAndUndoesTheOpen)
{
    setReply("upload_file", R"("never_reply": true)");
    setReply("download_file", R"("never_reply": true)");
    const std::string local = m_dir.write("up.bin", "payload");
    auto& log = capture();
    long upload = 0;
    EXPECT_EQ(-4010, TQP_uploadFileOpen(m_login, local, "up.bin", &States::record, &m_states, upload));
    // The upload's handle is given only once the server agreed.
    EXPECT_EQ(0, upload);
    EXPECT_TRUE(m_states.states().empty());
    // 21 sleeps of 2, 3, 4, 6, ... 474 and then 711 ms.
    EXPECT_TRUE(log.contains("TQP", "TQPClientFileTransManager::recvFileResponse failed, use 5691 ms"));
    EXPECT_TRUE(log.contains("TQP", "uploadFileStartCommand recvFileResponse failed, nRet = -4010"));

    long download = 0;
    long long size = -1;
    const std::string target = m_dir.path() + "down.bin";
    EXPECT_EQ(-4010, TQP_downloadFileOpen(m_login, target, "down.bin", &States::record, &m_states, download, size));
    EXPECT_TRUE(log.contains("TQP", "TQPClientFileTransManager::recvFileResponse failed, use 8535 ms"));
    // A download's task exists before the request: it is stopped, and the
    // caller already heard of it, on this thread.
    EXPECT_NE(0, download);
    EXPECT_EQ(std::vector<int>{TQPFileTransferState_Stopped}, m_states.states());
    EXPECT_FALSE(Poco::File(target).exists());
    EXPECT_EQ(0u, TQPClientSDKImpl::getInstance()->getFileTransManager()->transferCount());
    EXPECT_EQ(2u, fileRequests().size());
}

TEST_F(ClientFileRequests, TheServersRefusalCodeIsReturned)
{
    setReply("upload_file", R"("reply": {"Code": -1})");
    setReply("download_file", R"("reply": {"Code": -1205, "Data": {"FileSize": 0, "MD5": ""}})");
    const std::string local = m_dir.write("up.bin", "payload");
    auto& log = capture();
    long handle = 0;
    EXPECT_EQ(-1, TQP_uploadFileOpen(m_login, local, "up.bin", &States::record, &m_states, handle));
    EXPECT_TRUE(log.contains("TQP", "TQPClientFileTransManager::uploadFileStartCommand getCode failed, Code = -1,"));
    EXPECT_TRUE(m_states.states().empty());
    long long size = 0;
    EXPECT_EQ(-1205,
              TQP_downloadFileOpen(m_login, m_dir.path() + "d.bin", "missing.bin", &States::record, &m_states, handle, size));
    EXPECT_TRUE(log.contains("TQP", "downloadFileStartCommand getCode failed, Response Code = -1205"));
    EXPECT_EQ(std::vector<int>{TQPFileTransferState_Stopped}, m_states.states());
    EXPECT_FALSE(Poco::File(m_dir.path() + "d.bin").exists());

    // A refusal without the body of a success still gives the server's code.
    setReply("download_file", R"("reply": {"Code": -1206})");
    EXPECT_EQ(-1206,
              TQP_downloadFileOpen(m_login, m_dir.path() + "e.bin", "missing.bin", &States::record, &m_states, handle, size));
}

TEST_F(ClientFileRequests, ABufferSmallerThanTheFileIsRefusedWithSizesOf64Bits)
{
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    struct Case {
        long long announced;
        long long length;
    };
    // 2^32 + 10 would pass as 10 if the size were cut to 32 bits.
    for (Case test : {Case{10, 9}, Case{4294967306LL, 64}}) {
        setReply("download_file", R"("reply": {"Code": 0, "Data": {"FileSize": )" + std::to_string(test.announced) +
                                      R"(, "MD5": "0123456789abcdef0123456789abcdef"}})");
        m_states.seen.clear();
        long handle = 0;
        long long size = 0;
        EXPECT_EQ(-5, TQP_downloadFileOpen(m_login, buffer, test.length, "big.bin", &States::record, &m_states, handle,
                                           size));
        EXPECT_EQ(test.announced, size);
        EXPECT_NE(0, handle);
        EXPECT_EQ(std::vector<int>{TQPFileTransferState_Stopped}, m_states.states());
    }
    EXPECT_EQ(std::string(sizeof buffer, 'x'), std::string(buffer, sizeof buffer));
}

TEST_F(ClientFileRequests, TheSinkIsAskedOnceTheSizeIsKnownAndItsRefusalEndsTheDownload)
{
    setReply("download_file", R"("reply": {"Code": 0, "Data": {"FileSize": 10, "MD5": "0123456789abcdef0123456789abcdef"}})");
    auto& log = capture();
    long handle = 0;
    long long size = 0;
    sinkCall().result = -4;
    EXPECT_EQ(-4, TQP_downloadFileOpen(m_login, "cache-7", "pics/a.jpg", &sinkGiving, &States::record, &m_states,
                                       handle, size));
    EXPECT_EQ("cache-7", sinkCall().name);
    EXPECT_EQ(10, sinkCall().size);
    EXPECT_TRUE(log.contains("TQP",
                             "TQPClientFileTransManager::downloadFileOpen TransInfoCallbackFun failed, p_strRomoteFileURL = pics/a.jpg, nRet = -4"));
    EXPECT_EQ(std::vector<int>{TQPFileTransferState_Stopped}, m_states.states());

    // A sink that hands back less memory than the file needs: the task
    // refuses to start rather than write past it.
    char block[16];
    std::memset(block, 'x', sizeof block);
    sinkCall() = SinkCall();
    sinkCall().give = block;
    sinkCall().giveLength = 8;
    m_states.seen.clear();
    EXPECT_EQ(-1, TQP_downloadFileOpen(m_login, "", "pics/a.jpg", &sinkGiving, &States::record, &m_states, handle,
                                       size));
    EXPECT_EQ(std::vector<int>{TQPFileTransferState_Stopped}, m_states.states());
    EXPECT_EQ(std::string(sizeof block, 'x'), std::string(block, sizeof block));
}

TEST_F(ClientFileRequests, CloseStopsTheTaskAndDeletesItsSessionOnce)
{
    setReply("download_file", R"("reply": {"Code": 0, "Data": {"FileSize": 100000, "MD5": "0123456789abcdef0123456789abcdef"}})");
    auto& log = capture();
    long handle = 0;
    long long size = 0;
    ASSERT_EQ(0, TQP_downloadFileOpen(m_login, m_dir.path() + "part.bin", "part.bin", &States::record, &m_states,
                                      handle, size));
    EXPECT_EQ(100000, size);
    EXPECT_EQ(std::vector<int>{TQPFileTransferState_Transferring}, m_states.states());
    TQP_downloadFileClose(handle);
    EXPECT_EQ((std::vector<int>{TQPFileTransferState_Transferring, TQPFileTransferState_Stopped}), m_states.states());
    ASSERT_TRUE(waitUntil([&] { return TQPClientSDKImpl::getInstance()->getFileTransManager()->transferCount() == 0; }));
    log.clear();
    TQP_downloadFileClose(handle);  // already dropped: nothing more
    EXPECT_FALSE(log.contains("TQP", "downloadFileClose delSession"));
    EXPECT_EQ(2u, m_states.states().size());
}

TEST_F(ClientFileRequests, ALostConnectionStopsItsTransfersAndPostsOfATransferSessionStayWithIt)
{
    setReply("download_file", R"("reply": {"Code": 0, "Data": {"FileSize": 100000, "MD5": ""}})");
    long first = 0;
    long second = 0;
    long long size = 0;
    char buffer[100000];
    ASSERT_EQ(0, TQP_downloadFileOpen(m_login, m_dir.path() + "one.bin", "one.bin", &States::record, &m_states,
                                      first, size));
    ASSERT_EQ(0, TQP_downloadFileOpen(m_login, buffer, sizeof buffer, "two.bin", &States::record, &m_states, second,
                                      size));
    auto opened = logEntries("session_opened");
    ASSERT_EQ(2u, opened.size());
    // The digest post of a transfer's session goes to that transfer, not to
    // the application; the same post outside any transfer does.
    const std::string notify = R"({"Version": "1.0", "Cmd": "file_notify", "Data": {"MD5": "00"}})";
    control(R"({"cmd": "post", "body": )" + notify + R"(, "session_id": )" +
            std::to_string(opened[0]->getValue<long long>("session_id")) + "}");
    control(R"({"cmd": "post", "body": )" + notify + "}");
    ASSERT_TRUE(waitUntil([] { return seen().count([] { return seen().defaultNotices.size(); }) >= 1; }));
    control(R"({"cmd": "ping"})");
    EXPECT_EQ(1u, seen().count([] { return seen().defaultNotices.size(); }));

    control(R"({"cmd": "close"})");
    ASSERT_TRUE(waitUntil([&] {
        auto s = m_states.states();
        return std::count(s.begin(), s.end(), int(TQPFileTransferState_Stopped)) == 2;
    }));
    auto s = m_states.states();
    EXPECT_EQ(0, std::count(s.begin(), s.end(), int(TQPFileTransferState_Finished)));
}

} // namespace
