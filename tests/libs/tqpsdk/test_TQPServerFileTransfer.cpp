// Uploads to and downloads from the server side over loopback, driven by a
// raw TQP client: only logged-in connections are served, only names inside
// the base folder, and what lands on disk is what was sent.
#include "test_TQPServerSupport.h"

#include "LogCapture.h"
#include "OvaroFileTransferMessage.h"
#include "OvaroUserLoginMessage.h"
#include "TQPFileTransfer.h"
#include "TQPServerFileTransManager.h"
#include "TestSupport.h"

#include <Poco/File.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

using namespace tqpserver_test;

namespace {

class ServerFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, server.setFileTransPath(dir.path() + "store/"));
        ASSERT_EQ(0, server.start(freePort()));
        ASSERT_TRUE(client.connect(server.port));
    }
    void TearDown() override { server.setFileSnapPath(""); }

    void login()
    {
        OvaroLoginRequestMessage login;
        ASSERT_TRUE(client.sendRequest(login, nextCSeq++));
        Received reply;
        ASSERT_TRUE(client.recvType(TQPMessageType_Response, reply));
        ASSERT_NE(std::string::npos, reply.payload.find("\"Code\":0"));
    }

    // Sends the upload request on a new session; the reply's code, and the
    // session id the server gave it.
    int requestUpload(const std::string& url, long long size, const std::string& md5, unsigned& session)
    {
        OvaroUploadFileRequestMessage upload;
        upload.URL = url;
        upload.FileSize = size;
        upload.MD5 = md5;
        EXPECT_TRUE(client.sendRequest(upload, nextCSeq++, TQPSessionCtrlType_Open));
        Received reply;
        if (!client.recvType(TQPMessageType_Response, reply))
            return 1;
        session = reply.session();
        OvaroUploadFileResponseMessage answer;
        EXPECT_EQ(0, OvaroMessage::toObject(reply.payload, answer, false));
        return answer.getCode();
    }

    void sendChunks(const std::string& data, unsigned session)
    {
        const size_t chunk = TQPFileTransfer::CHUNK_SIZE;
        for (size_t at = 0; at < data.size(); at += chunk) {
            bool last = at + chunk >= data.size();
            ASSERT_TRUE(client.sendMessage(TQPMessageType_File, nextCSeq++, data.substr(at, chunk), session,
                                           last ? TQPSessionCtrlType_Close : TQPSessionCtrlType_Within));
        }
    }

    // Sends the download request; the reply, and the file as received.
    int download(const std::string& url, std::string& data, OvaroDownloadFileResponseMessage& answer,
                 size_t* chunks = nullptr)
    {
        OvaroDownloadFileRequestMessage request;
        request.URL = url;
        EXPECT_TRUE(client.sendRequest(request, nextCSeq++, TQPSessionCtrlType_Open));
        Received reply;
        if (!client.recvType(TQPMessageType_Response, reply))
            return 1;
        EXPECT_EQ(0, OvaroMessage::toObject(reply.payload, answer, false));
        if (answer.getCode() != 0)
            return answer.getCode();
        data.clear();
        size_t count = 0;
        for (;;) {
            Received part;
            if (!client.recvType(TQPMessageType_File, part))
                return 2;
            EXPECT_EQ(reply.session(), part.session());
            data += part.payload;
            ++count;
            if (part.ctrl() == TQPSessionCtrlType_Close)
                break;
        }
        if (chunks)
            *chunks = count;
        return 0;
    }

    kestrow::test::TempDir dir;
    TestServer server;
    RawTQPClient client;
    unsigned nextCSeq = 1;
};

TEST_F(ServerFiles, UploadsOfOneChunkAndOfManyLandIntact)
{
    login();
    for (size_t size : {size_t(1), size_t(20480), size_t(20481), size_t(5 * 1024 * 1024 + 7)}) {
        SCOPED_TRACE(size);
        std::string data = patternData(size, static_cast<unsigned>(size));
        std::string url = "up/file-" + std::to_string(size) + ".bin";
        size_t finishedBefore = 0;
        for (const auto& e : server.fileEvents())
            finishedBefore += e.state == TQPFileTransferState_Finished;
        unsigned session = 0;
        ASSERT_EQ(0, requestUpload(url, static_cast<long long>(size), md5Hex(data), session));
        EXPECT_NE(0u, session);
        sendChunks(data, session);
        ASSERT_TRUE(server.waitFileState(TQPFileTransferState_Finished, finishedBefore + 1));
        EXPECT_EQ(md5Hex(data), md5sumOf(dir.path() + "store/" + url));
    }
    // A finished transfer is reported finished, then stopped.
    auto events = server.fileEvents();
    ASSERT_TRUE(waitFor([&] {
        events = server.fileEvents();
        return !events.empty() && events.back().state == TQPFileTransferState_Stopped;
    }));
    EXPECT_EQ(static_cast<long long>(5 * 1024 * 1024 + 7), events.back().transferredBytes);
    // Each upload finished once and none failed; the last one's finish is
    // followed by its stop (reported again when its session's close stops
    // it once more) and nothing else.
    std::vector<int> states;
    for (const auto& e : events)
        states.push_back(e.state);
    EXPECT_EQ(4, std::count(states.begin(), states.end(), TQPFileTransferState_Finished));
    EXPECT_EQ(0, std::count(states.begin(), states.end(), TQPFileTransferState_Failed));
    auto lastFinish = std::find(states.rbegin(), states.rend(), TQPFileTransferState_Finished);
    ASSERT_NE(states.rbegin(), lastFinish);
    EXPECT_TRUE(std::all_of(states.rbegin(), lastFinish, [](int s) { return s == TQPFileTransferState_Stopped; }));
}

TEST_F(ServerFiles, UploadWithWrongDigestFails)
{
    login();
    std::string data = patternData(50000);
    unsigned session = 0;
    ASSERT_EQ(0, requestUpload("bad.bin", 50000, md5Hex("something else"), session));
    sendChunks(data, session);
    EXPECT_TRUE(server.waitFileState(TQPFileTransferState_Failed));
    for (const auto& e : server.fileEvents())
        EXPECT_NE(TQPFileTransferState_Finished, e.state);
}

TEST_F(ServerFiles, UploadWithoutSizeOrNameIsRefused)
{
    login();
    unsigned session = 0;
    EXPECT_EQ(-1, requestUpload("x.bin", -99999, "", session));
    EXPECT_EQ(-1, requestUpload("x.bin", 0, "", session));
    EXPECT_EQ(-1, requestUpload("", 10, "", session));
    EXPECT_TRUE(server.fileEvents().empty());
    EXPECT_FALSE(Poco::File(dir.path() + "store/x.bin").exists());
}

TEST_F(ServerFiles, FilesAreServedOnlyToALoggedInConnection)
{
    dir.write("store/secret.txt", "not for strangers");
    unsigned session = 0;
    EXPECT_EQ(-1, requestUpload("planted.txt", 5, md5Hex("hello"), session));
    std::string data;
    OvaroDownloadFileResponseMessage answer;
    EXPECT_EQ(-1, download("secret.txt", data, answer));
    EXPECT_FALSE(Poco::File(dir.path() + "store/planted.txt").exists());
    // The refused request's session is ended and reported closed.
    EXPECT_TRUE(waitFor([&] {
        size_t closed = 0;
        for (const auto& e : server.closeEvents())
            closed += e.closeType == TQPEventType_Session_Close && e.sessionHandle != 0;
        return closed >= 2;
    }));
    // A refused login does not count either.
    server.loginCode = -7002;
    OvaroLoginRequestMessage login;
    ASSERT_TRUE(client.sendRequest(login, nextCSeq++));
    Received reply;
    ASSERT_TRUE(client.recvType(TQPMessageType_Response, reply));
    EXPECT_EQ(-1, download("secret.txt", data, answer));
    server.loginCode = 0;
    this->login();
    ASSERT_EQ(0, download("secret.txt", data, answer));
    EXPECT_EQ("not for strangers", data);
}

TEST_F(ServerFiles, NamesLeavingTheBaseFolderAreRefused)
{
    dir.write("outside.txt", "outside");
    dir.write("store/inside.txt", "inside");
    login();
    const char* names[] = {"../outside.txt", "/etc/passwd", "a/../../outside.txt", "..", "store\\..\\x",
                           "sub/..", "./../outside.txt"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        unsigned session = 0;
        EXPECT_EQ(-1, requestUpload(name, 7, md5Hex("planted"), session));
        std::string data;
        OvaroDownloadFileResponseMessage answer;
        EXPECT_EQ(-1, download(name, data, answer));
    }
    EXPECT_EQ("outside", fileText(dir.path() + "outside.txt"));
    EXPECT_TRUE(server.fileEvents().empty());
}

TEST(ServerFileNames, SafeRelativePaths)
{
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.txt", true},       {"dir/a.txt", true},    {"a..b/c", true},     {"snap/1.jpg", true},
        {"", false},           {"..", false},          {"../a", false},      {"a/../b", false},
        {"a/..", false},       {"/abs", false},        {"a\\b", false},      {"..\\a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.safe, TQPServerFileTransManager::isSafeRelativePath(c.name)) << c.name;
    EXPECT_FALSE(TQPServerFileTransManager::isSafeRelativePath(std::string("a\0/../b", 7)));
}

TEST_F(ServerFiles, DownloadsComeInChunksWithSizeAndDigest)
{
    login();
    struct Case {
        size_t size;
        size_t chunks;
    } cases[] = {{1, 1}, {20480, 1}, {20481, 2}, {3 * 1024 * 1024, 154}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string content = patternData(c.size, 7);
        dir.write("store/down/" + std::to_string(c.size), content);
        std::string data;
        OvaroDownloadFileResponseMessage answer;
        size_t chunks = 0;
        ASSERT_EQ(0, download("down/" + std::to_string(c.size), data, answer, &chunks));
        EXPECT_EQ(static_cast<long long>(c.size), answer.FileSize);
        EXPECT_EQ(md5Hex(content), answer.MD5);
        EXPECT_EQ(md5sumOf(dir.path() + "store/down/" + std::to_string(c.size)), md5Hex(data));
        EXPECT_EQ(c.chunks, chunks);
    }
}

TEST_F(ServerFiles, MissingAndEmptyFilesAreRefused)
{
    login();
    dir.write("store/empty", "");
    std::string data;
    OvaroDownloadFileResponseMessage answer;
    EXPECT_EQ(-1205, download("missing", data, answer));
    EXPECT_EQ(-1206, download("empty", data, answer));
}

TEST_F(ServerFiles, SnapshotNamesComeFromTheSnapshotFolder)
{
    login();
    dir.write("snaps/cam/snap/1.jpg", "from the snapshot folder");
    dir.write("store/cam/snap/1.jpg", "from the working folder");
    ASSERT_EQ(0, server.setFileSnapPath(dir.path() + "snaps/"));
    std::string data;
    OvaroDownloadFileResponseMessage answer;
    ASSERT_EQ(0, download("cam/snap/1.jpg", data, answer));
    EXPECT_EQ("from the snapshot folder", data);
}

TEST_F(ServerFiles, MemoryFilesAreAskedOfTheApplication)
{
    login();
    server.memoryFile = patternData(45000, 3);
    std::string data;
    OvaroDownloadFileResponseMessage answer;
    ASSERT_EQ(0, download("T1_picture", data, answer));
    EXPECT_EQ(server.memoryFile, data);
    EXPECT_EQ(md5Hex(server.memoryFile), answer.MD5);
    ASSERT_TRUE(server.waitFileState(TQPFileTransferState_Finished));
    bool named = false;
    for (const auto& e : server.fileEvents())
        named = named || e.name == "T1_picture";
    EXPECT_TRUE(named);

    server.offerMemoryFile = false;
    EXPECT_EQ(-1, download("T1_other", data, answer));
}

TEST_F(ServerFiles, AWriteTheDiskRefusesFailsTheUpload)
{
    kestrow::test::LogCapture log({"TQP"});
    login();
    // Writes past 30000 bytes fail for this process, as on a full disk.
    struct rlimit old {};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = 30000;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
    std::string data = patternData(100000, 9);
    unsigned session = 0;
    int code = requestUpload("full.bin", 100000, md5Hex(data), session);
    if (code == 0)
        sendChunks(data, session);
    bool failed = server.waitFileState(TQPFileTransferState_Failed);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    ASSERT_EQ(0, code);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.contains("TQP", "TQPFileTransfer::recvFile writeFile failed, nRet = -1203") ||
                log.contains("TQP", "TQPFileTransfer::work sendFile failed, nRet = -1203"));
    for (const auto& e : server.fileEvents())
        EXPECT_NE(TQPFileTransferState_Finished, e.state);
}

TEST_F(ServerFiles, ALostConnectionStopsItsTransfer)
{
    login();
    unsigned session = 0;
    std::string data = patternData(100000, 4);
    ASSERT_EQ(0, requestUpload("cut.bin", 100000, md5Hex(data), session));
    ASSERT_TRUE(client.sendMessage(TQPMessageType_File, nextCSeq++, data.substr(0, 20480), session,
                                   TQPSessionCtrlType_Within));
    client.close();
    EXPECT_TRUE(server.waitFileState(TQPFileTransferState_Stopped));
    for (const auto& e : server.fileEvents())
        EXPECT_NE(TQPFileTransferState_Finished, e.state);
}

} // namespace
