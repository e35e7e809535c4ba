// The transfer table under the server's file transfer manager, without a
// connection: limits, refusals, file information, time-outs and stops.
#include "ITQPFileTransManager.h"

#include "System.h"
#include "TestSupport.h"
#include "test_TQPServerSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <vector>

using namespace tqpserver_test;

namespace {

struct StateLog {
    std::mutex lock;
    std::vector<int> states;
    static int record(long, long, TQPFileTransferState state, long long, void* user)
    {
        auto* self = static_cast<StateLog*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        self->states.push_back(state);
        return 0;
    }
    std::vector<int> get()
    {
        std::lock_guard<std::mutex> guard(lock);
        return states;
    }
};

class FileTable : public ::testing::Test
{
protected:
    void TearDown() override { manager.unInit(); }
    ITQPFileTransManager manager;
    kestrow::test::TempDir dir;
    StateLog log;
};

TEST_F(FileTable, HoldsAtMostItsLimitWhateverTheStates)
{
    std::vector<long> handles;
    for (int i = 0; i < ITQPFileTransManager::DEFAULT_LIMIT; ++i) {
        long handle = 0;
        ASSERT_EQ(0, manager.recvFile(1, i + 1, dir.path() + "f" + std::to_string(i), &StateLog::record, &log, handle));
        handles.push_back(handle);
    }
    long handle = 0;
    EXPECT_EQ(-6, manager.recvFile(1, 999, dir.path() + "more", &StateLog::record, &log, handle));
    EXPECT_EQ(-6, manager.sendFile(1, 999, "T1_x", "abc", 3, &StateLog::record, &log, handle));
    // A path ending in a separator is refused before the limit is looked at.
    EXPECT_EQ(-1, manager.recvFile(1, 999, dir.path() + "folder/", &StateLog::record, &log, handle));
    // A never-started transfer stops at once and leaves the table.
    manager.stopFileTrans(handles.front());
    EXPECT_EQ(std::vector<int>{TQPFileTransferState_Stopped}, log.get());
    EXPECT_EQ(size_t(ITQPFileTransManager::DEFAULT_LIMIT - 1), manager.transferCount());
    EXPECT_EQ(0, manager.recvFile(1, 999, dir.path() + "more", &StateLog::record, &log, handle));
}

TEST_F(FileTable, SendRefusals)
{
    dir.write("empty", "");
    long handle = 0;
    EXPECT_EQ(-1, manager.sendFile(1, 1, "", &StateLog::record, &log, handle));
    EXPECT_EQ(-1205, manager.sendFile(1, 1, dir.path() + "missing", &StateLog::record, &log, handle));
    EXPECT_EQ(-1205, manager.sendFile(1, 1, dir.path(), &StateLog::record, &log, handle));  // a folder
    EXPECT_EQ(-1206, manager.sendFile(1, 1, dir.path() + "empty", &StateLog::record, &log, handle));
    EXPECT_EQ(-1, manager.sendFile(1, 1, "T1_x", nullptr, 10, &StateLog::record, &log, handle));
    EXPECT_EQ(0u, manager.transferCount());
    EXPECT_EQ(-3, manager.sendStart(12345, "", 10));
    EXPECT_EQ(-3, manager.recvStart(12345, "", 10));
}

TEST_F(FileTable, AStartWithBadSizesLeavesTheTransferUnstarted)
{
    long handle = 0;
    ASSERT_EQ(0, manager.recvFile(1, 1, dir.path() + "zero", &StateLog::record, &log, handle));
    EXPECT_EQ(-1, manager.recvStart(handle, "", 0));
    long noConnection = 0;
    ASSERT_EQ(0, manager.recvFile(0, 1, dir.path() + "nohandle", &StateLog::record, &log, noConnection));
    EXPECT_EQ(-1, manager.recvStart(noConnection, "", 10));
    // A memory block smaller than the announced size is never written past.
    char block[16] = {};
    long memory = 0;
    ASSERT_EQ(0, manager.recvFile(1, 2, block, sizeof block, &StateLog::record, &log, memory));
    EXPECT_EQ(-1, manager.recvStart(memory, "", 17));
    EXPECT_TRUE(log.get().empty());
    EXPECT_EQ(3u, manager.transferCount());
}

TEST_F(FileTable, FileInformation)
{
    std::string content = patternData(12345, 2);
    dir.write("plain", content);
    dir.write("empty", "");
    std::string md5;
    long long size = 0;
    EXPECT_EQ(0, manager.getFileTransInfo(dir.path() + "plain", md5, size));
    EXPECT_EQ(12345, size);
    EXPECT_EQ(md5Hex(content), md5);
    EXPECT_EQ(-1204, manager.getFileTransInfo(dir.path() + "empty", md5, size));
    EXPECT_EQ(-1205, manager.getFileTransInfo(dir.path() + "missing", md5, size));
    // Above 300 MiB: the size, and no digest (the sender hashes on the way).
    {
        std::ofstream big(dir.path() + "big", std::ios::binary);
        big.seekp(ITQPFileTransManager::HASH_SIZE_LIMIT);
        big.put('x');
    }
    md5.clear();
    EXPECT_EQ(0, manager.getFileTransInfo(dir.path() + "big", md5, size));
    EXPECT_EQ(ITQPFileTransManager::HASH_SIZE_LIMIT + 1, size);
    EXPECT_TRUE(md5.empty());
}

TEST_F(FileTable, ReceiverWithoutDataTimesOut)
{
    long handle = 0;
    ASSERT_EQ(0, manager.recvFile(1, 1, dir.path() + "sub/dir/never", &StateLog::record, &log, handle));
    ASSERT_EQ(0, manager.recvStart(handle, md5Hex("x"), 100));
    EXPECT_EQ(std::vector<int>{TQPFileTransferState_Transferring}, log.get());
    // Missing parent folders of the target were made at the start.
    EXPECT_TRUE(std::ifstream(dir.path() + "sub/dir/never").good());
    System::advanceClockForTesting(11);
    ASSERT_TRUE(waitFor([&] { return log.get().size() == 2; }));
    EXPECT_EQ(TQPFileTransferState_Failed, log.get().back());
}

TEST_F(FileTable, ArrivalsGoToTheFirstUnfinishedTransferOfTheSession)
{
    long first = 0;
    long second = 0;
    ASSERT_EQ(0, manager.recvFile(5, 6, dir.path() + "a", &StateLog::record, &log, first));
    ASSERT_EQ(0, manager.recvFile(5, 6, dir.path() + "b", &StateLog::record, &log, second));
    EXPECT_EQ(0, manager.awakenFileRecv(5, 6));
    EXPECT_EQ(-3, manager.awakenFileRecv(5, 7));
    long found = 0;
    ASSERT_EQ(0, manager.getFileTransHandle(5, 6, found));
    EXPECT_EQ(std::min(first, second), found);  // the table is in handle order
    long connection = 0;
    long session = 0;
    ASSERT_EQ(0, manager.getSessionHandle(second, connection, session));
    EXPECT_EQ(5, connection);
    EXPECT_EQ(6, session);
    manager.stopByConnection(5);
    EXPECT_EQ(0u, manager.transferCount());
    EXPECT_EQ(-3, manager.awakenFileRecv(5, 6));
}

} // namespace
