// File transfers of the client SDK against the real server side in its own
// process (kestrow_tqp_test_server): uploads and downloads to a file, a
// buffer and a sink, checked with the md5sum command on both ends; refused
// paths, empty files, interrupted transfers and a disk that refuses writes.
#include "LogCapture.h"
#include "SdkTestSupport.h"
#include "TQPClientAPI.h"
#include "TQPClientFileTransManager.h"
#include "TQPClientSDKImpl.h"
#include "TQPFileTransfer.h"
#include "TQPServerProcess.h"
#include "TestSupport.h"
#include "test_TQPServerSupport.h"

#include <Poco/File.h>
#include <Poco/Path.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <vector>

using kestrow::test::TQPServerProcess;
using sdktest::waitUntil;
using tqpserver_test::md5Hex;
using tqpserver_test::md5sumOf;
using tqpserver_test::patternData;

namespace {

constexpr const char* kUser = "admin";
constexpr const char* kPassword = "f1les pass";
constexpr long long kChunk = TQPFileTransfer::CHUNK_SIZE;

// Writes a file, making its missing folders first.
void writeFile(const std::string& path, const std::string& data)
{
    Poco::File(Poco::Path(path).parent()).createDirectories();
    tqpserver_test::writeFile(path, data);
}

struct Transfer {
    std::mutex lock;
    std::vector<std::pair<int, long long>> seen;  // (state, bytes) in order

    static int record(long, long, TQPFileTransferState state, long long bytes, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        self->seen.emplace_back(state, bytes);
        return 0;
    }
    std::vector<std::pair<int, long long>> get()
    {
        std::lock_guard<std::mutex> guard(lock);
        return seen;
    }
    bool has(int state)
    {
        auto all = get();
        return std::any_of(all.begin(), all.end(), [&](auto& s) { return s.first == state; });
    }
    bool ended()
    {
        return has(TQPFileTransferState_Finished) || has(TQPFileTransferState_Stopped) ||
               has(TQPFileTransferState_Failed);
    }
};

// The states a whole transfer reports: 3 at the start, progress as 3 with
// growing byte counts, then 4 with every byte.
void expectCompleteSequence(Transfer& transfer, long long size)
{
    auto seen = transfer.get();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(TQPFileTransferState_Transferring, seen.front().first);
    auto finished = std::find_if(seen.begin(), seen.end(),
                                 [](auto& s) { return s.first == TQPFileTransferState_Finished; });
    ASSERT_NE(seen.end(), finished);
    EXPECT_EQ(size, finished->second);
    long long last = 0;
    for (auto it = seen.begin(); it != finished; ++it) {
        EXPECT_EQ(TQPFileTransferState_Transferring, it->first);
        EXPECT_GE(it->second, last);
        last = it->second;
    }
    for (auto& s : seen)
        EXPECT_NE(TQPFileTransferState_Failed, s.first);
}

// The sink of the picture cache: memory of exactly the announced size.
struct SinkMemory {
    std::vector<char> block;
    std::string name;
};
SinkMemory& sinkMemory()
{
    static SinkMemory memory;
    return memory;
}
int allocatingSink(std::string name, long long size, char*& buffer, long long& length)
{
    sinkMemory().name = name;
    sinkMemory().block.assign(static_cast<size_t>(size), '\0');
    buffer = sinkMemory().block.data();
    length = size;
    return 0;
}

class ClientFileTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_data.useAsDataDirectory();
        m_server = std::make_unique<TQPServerProcess>(
            std::vector<std::string>{"--user", std::string(kUser) + ":" + kPassword, "--files", storeDir()});
        ASSERT_TRUE(m_server->ready());
        char uid[17];
        ASSERT_EQ(0, TQP_GenerateUID(uid, sizeof uid));
        ASSERT_EQ(0, TQP_SDKInit(uid, nullptr, nullptr));
        long userId = 0;
        std::string address = "127.0.0.1";
        std::string name = kUser;
        std::string pwd = kPassword;
        std::string serverUid;
        ASSERT_EQ(0, TQP_Login(&address[0], m_server->port(), &name[0], &pwd[0], m_login, userId, serverUid, 0));
    }

    void TearDown() override
    {
        TQP_SDKUnInit();
        m_server.reset();
    }

    std::string storeDir() { return m_data.path() + "store/"; }
    std::string stored(const std::string& name) { return storeDir() + name; }
    std::string local(const std::string& name) { return m_data.path() + "local/" + name; }

    // Waits for the stored file to reach the digest (the server writes it
    // as the chunks come in).
    bool serverHas(const std::string& name, const std::string& digest, int timeoutMs = 120000)
    {
        return waitUntil([&] { return Poco::File(stored(name)).exists() && md5sumOf(stored(name)) == digest; },
                         timeoutMs);
    }

    // A transfer's state callback may still come after its final state
    // (a stop of a transfer still in the table reports 5 again, also at
    // TQP_SDKUnInit): the records live as long as the fixture.
    Transfer& newTransfer()
    {
        m_transfers.emplace_back();
        return m_transfers.back();
    }

    kestrow::test::TempDir m_data;
    std::deque<Transfer> m_transfers;
    std::unique_ptr<TQPServerProcess> m_server;
    long m_login = 0;
};

const std::vector<long long> kSizes = {1, kChunk, 7 * kChunk + 123};
constexpr long long k100MB = 100LL * 1000 * 1000;

TEST_F(ClientFileTransfer, UploadsLandIntact)
{
    std::vector<long long> sizes = kSizes;
    sizes.push_back(k100MB);
    for (long long size : sizes) {
        const std::string name = "up/" + std::to_string(size) + ".bin";
        writeFile(local(name), patternData(static_cast<size_t>(size), static_cast<unsigned>(size)));
        const std::string digest = md5sumOf(local(name));
        Transfer& transfer = newTransfer();
        long handle = 0;
        ASSERT_EQ(0, TQP_uploadFileOpen(m_login, local(name), name, &Transfer::record, &transfer, handle)) << size;
        EXPECT_NE(0, handle);
        ASSERT_TRUE(waitUntil([&] { return transfer.ended(); }, 120000)) << size;
        expectCompleteSequence(transfer, size);
        EXPECT_TRUE(serverHas(name, digest)) << size;
        EXPECT_EQ(size, static_cast<long long>(Poco::File(stored(name)).getSize()));
    }
}

TEST_F(ClientFileTransfer, DownloadsToAFileLandIntact)
{
    std::vector<long long> sizes = kSizes;
    sizes.push_back(k100MB);
    for (long long size : sizes) {
        const std::string name = "down/" + std::to_string(size) + ".bin";
        writeFile(stored(name), patternData(static_cast<size_t>(size), static_cast<unsigned>(size) + 1));
        Transfer& transfer = newTransfer();
        long handle = 0;
        long long announced = 0;
        // Missing parent folders of the target are made.
        ASSERT_EQ(0, TQP_downloadFileOpen(m_login, local(name), name, &Transfer::record, &transfer, handle, announced))
            << size;
        EXPECT_EQ(size, announced);
        ASSERT_TRUE(waitUntil([&] { return transfer.ended(); }, 120000)) << size;
        expectCompleteSequence(transfer, size);
        EXPECT_EQ(md5sumOf(stored(name)), md5sumOf(local(name))) << size;
    }
}

TEST_F(ClientFileTransfer, DownloadsToABufferAndToASinkLandIntact)
{
    for (long long size : kSizes) {
        const std::string name = "mem/" + std::to_string(size) + ".bin";
        writeFile(stored(name), patternData(static_cast<size_t>(size), static_cast<unsigned>(size) + 2));
        const std::string digest = md5sumOf(stored(name));

        // One byte of room beyond the file, which must stay untouched.
        std::vector<char> buffer(static_cast<size_t>(size) + 1, '#');
        Transfer& toBuffer = newTransfer();
        long handle = 0;
        long long announced = 0;
        ASSERT_EQ(0, TQP_downloadFileOpen(m_login, buffer.data(), size + 1, name, &Transfer::record, &toBuffer, handle,
                                          announced));
        EXPECT_EQ(size, announced);
        ASSERT_TRUE(waitUntil([&] { return toBuffer.ended(); }));
        expectCompleteSequence(toBuffer, size);
        EXPECT_EQ(digest, md5Hex(std::string(buffer.data(), static_cast<size_t>(size)))) << size;
        EXPECT_EQ('#', buffer.back());

        Transfer& toSink = newTransfer();
        ASSERT_EQ(0, TQP_downloadFileOpen(m_login, "cache-entry", name, &allocatingSink, &Transfer::record, &toSink,
                                          handle, announced));
        EXPECT_EQ("cache-entry", sinkMemory().name);
        ASSERT_TRUE(waitUntil([&] { return toSink.ended(); }));
        expectCompleteSequence(toSink, size);
        EXPECT_EQ(digest, md5Hex(std::string(sinkMemory().block.begin(), sinkMemory().block.end()))) << size;
    }
}

TEST_F(ClientFileTransfer, ABufferOneByteTooSmallIsRefused)
{
    const long long size = 3 * kChunk + 5;
    writeFile(stored("tight.bin"), patternData(static_cast<size_t>(size), 3));
    std::vector<char> buffer(static_cast<size_t>(size), '#');
    Transfer& transfer = newTransfer();
    long handle = 0;
    long long announced = 0;
    EXPECT_EQ(-5, TQP_downloadFileOpen(m_login, buffer.data(), size - 1, "tight.bin", &Transfer::record, &transfer,
                                       handle, announced));
    EXPECT_EQ(size, announced);
    EXPECT_EQ((std::vector<std::pair<int, long long>>{{TQPFileTransferState_Stopped, 0}}), transfer.get());
    EXPECT_EQ(std::string(buffer.size(), '#'), std::string(buffer.begin(), buffer.end()));
}

TEST_F(ClientFileTransfer, EmptyFilesFailClearlyAndLeaveNoFile)
{
    // The server refuses to store or serve an empty file, and a transfer
    // cannot carry one: both directions fail, never half-succeed.
    writeFile(local("empty.bin"), "");
    Transfer& up = newTransfer();
    long handle = 0;
    int code = TQP_uploadFileOpen(m_login, local("empty.bin"), "empty.bin", &Transfer::record, &up, handle);
    EXPECT_EQ(-1204, code);
    EXPECT_FALSE(Poco::File(stored("empty.bin")).exists());
    EXPECT_TRUE(up.get().empty());

    writeFile(stored("served-empty.bin"), "");
    Transfer& down = newTransfer();
    long long announced = 0;
    code = TQP_downloadFileOpen(m_login, local("got-empty.bin"), "served-empty.bin", &Transfer::record, &down, handle,
                                announced);
    EXPECT_EQ(-1206, code);
    EXPECT_FALSE(down.has(TQPFileTransferState_Finished));
    EXPECT_FALSE(Poco::File(local("got-empty.bin")).exists());

    char buffer[8];
    Transfer& toBuffer = newTransfer();
    EXPECT_EQ(-1206, TQP_downloadFileOpen(m_login, buffer, sizeof buffer, "served-empty.bin", &Transfer::record,
                                          &toBuffer, handle, announced));
    EXPECT_FALSE(toBuffer.has(TQPFileTransferState_Finished));
}

TEST_F(ClientFileTransfer, PathsLeavingTheServersFolderAreRefused)
{
    writeFile(local("x.bin"), "secret content");
    writeFile(m_data.path() + "outside.bin", "outside the store");
    for (const std::string& remote : {std::string("../x.bin"), std::string("a/../../x.bin"),
                                     m_data.path() + "abs.bin", std::string("a\\b.bin"), std::string("../outside.bin")}) {
        Transfer& up = newTransfer();
        long handle = 0;
        EXPECT_EQ(-1, TQP_uploadFileOpen(m_login, local("x.bin"), remote, &Transfer::record, &up, handle)) << remote;
        EXPECT_TRUE(up.get().empty()) << remote;

        Transfer& down = newTransfer();
        long long announced = 0;
        EXPECT_EQ(-1, TQP_downloadFileOpen(m_login, local("y.bin"), remote, &Transfer::record, &down, handle, announced))
            << remote;
        EXPECT_FALSE(down.has(TQPFileTransferState_Finished)) << remote;
        EXPECT_FALSE(Poco::File(local("y.bin")).exists()) << remote;
    }
    EXPECT_FALSE(Poco::File(m_data.path() + "x.bin").exists());
    EXPECT_FALSE(Poco::File(m_data.path() + "abs.bin").exists());
    EXPECT_EQ("outside the store", m_data.read("outside.bin"));
}

TEST_F(ClientFileTransfer, ClosingMidTransferStopsIt)
{
    const long long size = 20LL * 1000 * 1000;  // about 3 s at the sender's pace
    writeFile(local("big-up.bin"), patternData(static_cast<size_t>(size), 5));
    writeFile(stored("big-down.bin"), patternData(static_cast<size_t>(size), 6));

    Transfer& up = newTransfer();
    long upload = 0;
    ASSERT_EQ(0, TQP_uploadFileOpen(m_login, local("big-up.bin"), "big-up.bin", &Transfer::record, &up, upload));
    Transfer& down = newTransfer();
    long download = 0;
    long long announced = 0;
    ASSERT_EQ(0, TQP_downloadFileOpen(m_login, local("big-down.bin"), "big-down.bin", &Transfer::record, &down,
                                      download, announced));
    ASSERT_TRUE(waitUntil([&] { return Poco::File(local("big-down.bin")).exists(); }));
    TQP_uploadFileClose(upload);
    TQP_downloadFileClose(download);
    for (Transfer* t : {&up, &down}) {
        auto seen = t->get();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(TQPFileTransferState_Stopped, seen.back().first);
        EXPECT_LT(seen.back().second, size);
        EXPECT_FALSE(t->has(TQPFileTransferState_Finished));
    }
    // The stopped upload ends its session with a last chunk; the server
    // does not take the short file for a whole one.
    EXPECT_NE(md5sumOf(local("big-up.bin")), md5sumOf(stored("big-up.bin")));
    // The SDK goes on working after the stops.
    writeFile(local("after.bin"), "after the stops");
    Transfer& after = newTransfer();
    ASSERT_EQ(0, TQP_uploadFileOpen(m_login, local("after.bin"), "after.bin", &Transfer::record, &after, upload));
    EXPECT_TRUE(serverHas("after.bin", md5sumOf(local("after.bin"))));
}

TEST_F(ClientFileTransfer, AServerThatDiesMidTransferEndsItWithoutSuccess)
{
    const long long size = 20LL * 1000 * 1000;
    writeFile(stored("dying.bin"), patternData(static_cast<size_t>(size), 7));
    writeFile(local("dying-up.bin"), patternData(static_cast<size_t>(size), 8));
    Transfer& down = newTransfer();
    long handle = 0;
    long long announced = 0;
    ASSERT_EQ(0, TQP_downloadFileOpen(m_login, local("dying.bin"), "dying.bin", &Transfer::record, &down, handle,
                                      announced));
    Transfer& up = newTransfer();
    ASSERT_EQ(0, TQP_uploadFileOpen(m_login, local("dying-up.bin"), "dying-up.bin", &Transfer::record, &up, handle));
    ASSERT_TRUE(waitUntil([&] { return Poco::File(local("dying.bin")).exists(); }));
    m_server->stop();
    for (Transfer* t : {&down, &up}) {
        ASSERT_TRUE(waitUntil([&] { return t->ended(); }, 60000));
        EXPECT_FALSE(t->has(TQPFileTransferState_Finished));
        auto seen = t->get();
        EXPECT_TRUE(seen.back().first == TQPFileTransferState_Stopped || seen.back().first == TQPFileTransferState_Failed);
    }
}

TEST_F(ClientFileTransfer, AWriteTheDiskRefusesFailsTheDownload)
{
    const long long size = 100000;
    writeFile(stored("full.bin"), patternData(static_cast<size_t>(size), 9));
    kestrow::test::LogCapture log({"TQP"});
    // Files of this process may not grow past 30000 bytes, as on a full
    // disk; the server, another process, is not limited.
    struct rlimit old {};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = 30000;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
    Transfer& down = newTransfer();
    long handle = 0;
    long long announced = 0;
    int code = TQP_downloadFileOpen(m_login, local("full.bin"), "full.bin", &Transfer::record, &down, handle, announced);
    bool ended = code == 0 && waitUntil([&] { return down.ended(); }, 60000);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    ASSERT_EQ(0, code);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(down.has(TQPFileTransferState_Failed));
    EXPECT_FALSE(down.has(TQPFileTransferState_Finished));
    EXPECT_TRUE(log.contains("TQP", "nRet = -1203"));
}

} // namespace
