#include "CycleBufferClient.h"
#include "CycleBufferListener.h"
#include "CycleBufferServer.h"

#include <gtest/gtest.h>

#include <Poco/AutoPtr.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Reader = Poco::AutoPtr<CycleBufferClient>;

class CycleBuffer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.setBaseBlockSize(kBlock);
        server.setFrameListLength(64);
        server.setStreamListLength(32);
        ASSERT_EQ(server.init(), 0);
        ASSERT_EQ(server.applyMediaStreamId(stream), 0);
    }

    Reader reader(int id = 1, int streamId = -1)
    {
        Reader r(new CycleBufferClient(id, streamId < 0 ? stream : streamId));
        r->init(&server);
        return r;
    }

    int write(const std::string& text, int streamId = -1)
    {
        std::string copy = text;
        return server.writeData(&copy[0], static_cast<int>(copy.size()), streamId < 0 ? stream : streamId);
    }

    static std::string frameText(int n, size_t size = 100)
    {
        std::string text = "frame-" + std::to_string(n) + ":";
        text.resize(size, static_cast<char>('a' + n % 26));
        return text;
    }

    static std::string read(Reader& r, int& result)
    {
        char* data = nullptr;
        int length = 0;
        result = r->getFrameData(data, length);
        return result == 0 ? std::string(data, static_cast<size_t>(length)) : std::string();
    }

    static constexpr int kBlock = 64 * 1024;
    CycleBufferServer server;
    int stream = 0;
};

TEST_F(CycleBuffer, StreamIdsAreHandedOutLowestFirstAndRunOut)
{
    EXPECT_EQ(stream, 1);
    int id = 0;
    ASSERT_EQ(server.applyMediaStreamId(id), 0);
    EXPECT_EQ(id, 2);
    ASSERT_EQ(server.recoverMediaStreamId(1), 0);
    ASSERT_EQ(server.applyMediaStreamId(id), 0);
    EXPECT_EQ(id, 1);
    for (int i = 3; i <= 511; ++i) {
        ASSERT_EQ(server.applyMediaStreamId(id), 0);
        ASSERT_EQ(id, i);
    }
    EXPECT_EQ(server.applyMediaStreamId(id), -3);
}

TEST_F(CycleBuffer, RecoverChecksTheId)
{
    EXPECT_EQ(server.recoverMediaStreamId(0), -1);
    EXPECT_EQ(server.recoverMediaStreamId(512), -1);
    EXPECT_EQ(server.recoverMediaStreamId(7), -3);
    EXPECT_EQ(server.recoverMediaStreamId(stream), 0);
    EXPECT_EQ(server.recoverMediaStreamId(stream), -3);
}

TEST(CycleBufferSizes, SettersKeepValuesOutsideTheirRanges)
{
    CycleBufferServer server;
    server.setStreamListLength(1500);
    server.setFrameListLength(524288);
    server.setBaseBlockSize(0);
    server.setBufferBlockSize(268435457);
    EXPECT_EQ(server.getStreamListLengthSetting(), 1500);
    EXPECT_EQ(server.getFrameListLengthSetting(), 524288);
    EXPECT_EQ(server.getBaseBlockSize(), 1073741824);
    EXPECT_EQ(server.getBufferBlockSize(), 268435456);
    server.setStreamListLength(512);
    server.setFrameListLength(16384);
    server.setBaseBlockSize(25165824);
    server.setBufferBlockSize(4194304);
    EXPECT_EQ(server.getStreamListLengthSetting(), 512);
    EXPECT_EQ(server.getFrameListLengthSetting(), 16384);
    EXPECT_EQ(server.getBaseBlockSize(), 25165824);
    EXPECT_EQ(server.getBufferBlockSize(), 4194304);
}

TEST(CycleBufferSizes, FrameLengthLimitAndStreamIdRange)
{
    CycleBufferServer server;
    server.setBaseBlockSize(4 * 1024 * 1024);
    server.setFrameListLength(16);
    server.setStreamListLength(16);
    ASSERT_EQ(server.init(), 0);
    std::vector<char> bytes(2073601, 'x');
    char* data = nullptr;
    int frame = 0;
    EXPECT_EQ(server.writeData(bytes.data(), 2073600, 1), 0);
    EXPECT_EQ(server.writeData(bytes.data(), 2073601, 1), -1);
    EXPECT_EQ(server.getNeedBuffer(data, 2073601, frame, 1), -1);
    for (int length : {0, -1, -2073600})
        EXPECT_EQ(server.getNeedBuffer(data, length, frame, 1), -1) << length;
    for (int id : {-1, 512, 4000})
        EXPECT_EQ(server.writeData(bytes.data(), 10, id), -1) << id;
    EXPECT_EQ(server.writeData(bytes.data(), 10, 511), 0);
}

TEST_F(CycleBuffer, ReaderSeesOnlyFramesWrittenAfterItStarted)
{
    Reader early = reader();
    int result = 0;
    read(early, result);
    EXPECT_EQ(result, -12);  // stream list still empty

    ASSERT_EQ(write(frameText(1)), 0);
    ASSERT_EQ(write(frameText(2)), 0);
    Reader late = reader();
    read(late, result);
    EXPECT_EQ(result, -7);

    ASSERT_EQ(write(frameText(3)), 0);
    EXPECT_EQ(read(late, result), frameText(3));
    EXPECT_EQ(result, 0);
    read(late, result);
    EXPECT_EQ(result, -7);

    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(read(early, result), frameText(n));
}

TEST_F(CycleBuffer, ReadersOfOtherStreamsSeeNothingOfThisOne)
{
    int other = 0;
    ASSERT_EQ(server.applyMediaStreamId(other), 0);
    Reader mine = reader(1);
    Reader theirs = reader(1, other);
    ASSERT_EQ(write(frameText(1)), 0);
    ASSERT_EQ(write(frameText(2), other), 0);
    int result = 0;
    EXPECT_EQ(read(mine, result), frameText(1));
    read(mine, result);
    EXPECT_EQ(result, -7);
    EXPECT_EQ(read(theirs, result), frameText(2));
}

TEST_F(CycleBuffer, InvalidReadersReadNothing)
{
    ASSERT_EQ(write(frameText(1)), 0);
    int result = 0;
    for (auto ids : {std::pair<int, int>{512, 1}, {-1, 1}, {1, 512}, {1, -1}, {1, 9} /* never applied */}) {
        Reader r(new CycleBufferClient(ids.first, ids.second));
        r->init(&server);
        ASSERT_EQ(write(frameText(2)), 0);
        read(r, result);
        EXPECT_EQ(result, -12) << ids.first << "/" << ids.second;
    }
}

TEST_F(CycleBuffer, FrameListKeepsOneRecordFree)
{
    for (int n = 0; n < 63; ++n)
        ASSERT_EQ(write(frameText(n, 16)), 0);
    EXPECT_EQ(server.pendingFrames(), 63);
    ASSERT_EQ(write(frameText(63, 16)), 0);
    EXPECT_EQ(server.pendingFrames(), 63);
}

TEST_F(CycleBuffer, HeldFrameStaysIntactWhileTheWriterLapsTheRing)
{
    Reader r = reader();
    ASSERT_EQ(write(frameText(0, 5000)), 0);
    char* data = nullptr;
    int length = 0;
    ASSERT_EQ(r->getFrameData(data, length), 0);
    const std::string held(data, static_cast<size_t>(length));
    EXPECT_FALSE(r->coveredFrame());
    EXPECT_FALSE(r->coveredFrame());  // a query: asking twice changes nothing

    // Three times round the 64 KiB block with frames of varied sizes.
    for (int n = 1; n < 60; ++n)
        ASSERT_EQ(write(frameText(n, 1000 + (n * 797) % 4000)), 0);
    EXPECT_TRUE(r->coveredFrame());
    EXPECT_EQ(std::string(data, static_cast<size_t>(length)), held);
    EXPECT_GT(server.getCycleBufferListener()->getExceptionNum(0), 0);

    int result = 0;
    read(r, result);
    EXPECT_EQ(result, -10);
    EXPECT_EQ(server.getCycleBufferListener()->getExceptionNum(0), 0);
    read(r, result);
    EXPECT_EQ(result, -7);
    ASSERT_EQ(write(frameText(100)), 0);
    EXPECT_EQ(read(r, result), frameText(100));
}

TEST_F(CycleBuffer, ReaderThatFallsARingBehindSkipsToLiveData)
{
    Reader r = reader();
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(write(frameText(n, 2000)), 0);
    int result = 0;
    read(r, result);
    EXPECT_EQ(result, -10);
    ASSERT_EQ(write(frameText(500)), 0);
    EXPECT_EQ(read(r, result), frameText(500));
}

TEST_F(CycleBuffer, FrameCoveredBeforeItWasCompleteIsDroppedAndReported)
{
    Reader r = reader();
    char* data = nullptr;
    int unfinished = 0;
    ASSERT_EQ(server.getNeedBuffer(data, 1000, unfinished, static_cast<short>(stream)), 0);
    std::memset(data, 'u', 1000);
    EXPECT_EQ(server.getCoveredStatus(stream, -1), 0);
    // Another thread of writing would not happen in the client; here the
    // ring simply moves on past the unfinished frame.
    for (int n = 0; n < 100; ++n)
        ASSERT_EQ(write(frameText(n, 3000)), 0);
    EXPECT_EQ(server.getCoveredStatus(stream, -1), -10);
    EXPECT_EQ(server.getCoveredStatus(stream, -1), 0);  // the mark is cleared
    server.writeOver(unfinished, true);
    int result = 0;
    std::string text = read(r, result);
    while (result == -10 || result == 0) {
        EXPECT_NE(text, std::string(1000, 'u'));
        if (result == 0 && text.empty())
            break;
        text = read(r, result);
        if (result == -7)
            break;
    }
    EXPECT_EQ(server.getCoveredStatus(0, 0), -1);
    EXPECT_EQ(server.getCoveredStatus(512, 0), -1);
}

TEST_F(CycleBuffer, ReservedFrameCanBeFilledThenPublished)
{
    Reader r = reader();
    char* data = nullptr;
    int frame = -1;
    ASSERT_EQ(server.getNeedBuffer(data, 6, frame, static_cast<short>(stream)), 0);
    std::memcpy(data, "abcdef", 6);
    int result = 0;
    read(r, result);
    EXPECT_EQ(result, -12);  // not handed to the stream yet
    server.writeOver(frame, true);
    EXPECT_EQ(read(r, result), "abcdef");
    server.writeOver(-1, true);      // refused, logged
    server.writeOver(64, true);      // refused, logged
}

TEST_F(CycleBuffer, CycleBufferSizePlanning)
{
    EXPECT_EQ(server.setCycleBufferSize(-1), -1);
    EXPECT_EQ(server.setCycleBufferSize(kBlock), 0);
    EXPECT_EQ(server.getNeedSetBufferBlockNum(), 0);
    server.setBufferBlockSize(1024);
    EXPECT_EQ(server.setCycleBufferSize(kBlock + 1), 0);
    EXPECT_EQ(server.getNeedSetBufferBlockNum(), 1);
    EXPECT_EQ(server.setCycleBufferSize(kBlock + 1024 * 100), 0);
    EXPECT_EQ(server.getNeedSetBufferBlockNum(), 32);
    int planned = 0, present = 0;
    EXPECT_EQ(server.getCycleBufferSize(planned, present), kBlock);
    EXPECT_EQ(present, kBlock);
}

TEST(CycleBufferListener, CountsPerBlockWithinRange)
{
    CycleBufferListener listener;
    EXPECT_EQ(listener.pushException(0), 1);
    EXPECT_EQ(listener.pushException(0), 2);
    EXPECT_EQ(listener.pushException(32), 1);
    EXPECT_EQ(listener.popException(0), 1);
    EXPECT_EQ(listener.popException(5), 0);
    EXPECT_EQ(listener.getExceptionNum(0), 1);
    EXPECT_EQ(listener.pushException(33), -1);
    EXPECT_EQ(listener.popException(-1), -1);
    EXPECT_EQ(listener.getExceptionNum(33), -3);
}

} // namespace
