#include "LogCapture.h"
#include "RingBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string readAll(RingBuffer& r, size_t n)
{
    std::string out(n, '\0');
    out.resize(r.read(out.data(), n));
    return out;
}

size_t put(RingBuffer& r, const std::string& s) { return r.write(const_cast<char*>(s.data()), s.size()); }

} // namespace

TEST(RingBuffer, HoldsItsCapacityWithoutGrowingAndGrowsBeyond)
{
    RingBuffer r(8, 100);
    EXPECT_EQ(8u, r.getCapacity());
    EXPECT_EQ(9u, r.getRealCapacity());
    EXPECT_EQ(8u, put(r, "abcdefgh"));
    EXPECT_EQ(9u, r.getRealCapacity());
    EXPECT_EQ(0u, r.getByteCanWrite());
    EXPECT_EQ(1u, put(r, "i"));
    // 9 + 3 * 1 / 2 = 10
    EXPECT_EQ(10u, r.getRealCapacity());
    EXPECT_EQ("abcdefghi", readAll(r, 100));
}

TEST(RingBuffer, ReadAcrossTheEndKeepsWriteOrder)
{
    RingBuffer r(8, 8);
    put(r, "123456");
    EXPECT_EQ("1234", readAll(r, 4));
    EXPECT_EQ(6u, put(r, "789ABC"));  // wraps: write offset passes the end
    EXPECT_EQ(8u, r.getByteCanRead());
    std::string peek(8, '\0');
    EXPECT_EQ(8u, r.copy(peek.data(), 8));
    EXPECT_EQ("56789ABC", peek);
    EXPECT_EQ(8u, r.getByteCanRead());
    EXPECT_EQ("56789", readAll(r, 5));
    EXPECT_EQ(r.getWritePtrOffset() - 3, r.getReadPtrOffset());
    EXPECT_EQ("ABC", readAll(r, 10));
    EXPECT_EQ("", readAll(r, 10));
}

TEST(RingBuffer, WriteEndingAtTheEndWrapsTheWritePosition)
{
    RingBuffer r(4, 4);
    put(r, "ab");
    readAll(r, 2);
    EXPECT_EQ(3u, put(r, "cde"));
    EXPECT_EQ(0u, r.getWritePtrOffset());
    EXPECT_EQ("cde", readAll(r, 3));
}

TEST(RingBuffer, GrowthMovesContentToTheStartInOrder)
{
    RingBuffer r(6, 64);
    put(r, "xxxx");
    readAll(r, 4);
    put(r, "ABCDE");  // wraps
    EXPECT_EQ(7u, r.getRealCapacity());
    EXPECT_EQ(4u, put(r, "FGHI"));
    EXPECT_EQ(0u, r.getReadPtrOffset());
    EXPECT_EQ(9u, r.getWritePtrOffset());
    std::string head(20, '\0');
    head.resize(r.copyFromHead(head.data(), 20));
    EXPECT_EQ("ABCDEFGHI", head);
    EXPECT_EQ("ABCDEFGHI", readAll(r, 20));
}

TEST(RingBuffer, FullAtMaximumRefusesAndLogs)
{
    kestrow::test::LogCapture log({"TQP"});
    RingBuffer r(4, 4);
    put(r, "abc");
    EXPECT_EQ(0u, put(r, "de"));
    EXPECT_TRUE(log.contains("TQP", "write failed! no free space! free[1] to write [2] bufSize[5]"));
    EXPECT_EQ("abc", readAll(r, 10));
}

TEST(RingBuffer, GrowthLimitedByTheMaximumStillFailsWhenShort)
{
    RingBuffer r(4, 6);
    put(r, "abcd");
    EXPECT_EQ(0u, put(r, "efg"));  // grows to 7 real, 2 free: not enough
    EXPECT_EQ(7u, r.getRealCapacity());
    EXPECT_EQ("abcd", readAll(r, 10));
}

TEST(RingBuffer, ResetEmptiesAndKeepsCapacity)
{
    RingBuffer r(10, 10);
    put(r, "hello");
    r.reset();
    EXPECT_EQ(0u, r.getByteCanRead());
    EXPECT_EQ(10u, r.getByteCanWrite());
}

TEST(RingBuffer, CounterFollowsLiveBuffers)
{
    const int before = RingBuffer::getCounter();
    {
        RingBuffer a(1, 1), b(2, 2);
        EXPECT_EQ(before + 2, RingBuffer::getCounter());
    }
    EXPECT_EQ(before, RingBuffer::getCounter());
}

TEST(RingBufferDeathTest, NullDataStopsTheProgram)
{
    RingBuffer r(4, 4);
    EXPECT_DEATH(r.write(nullptr, 1), "data != NULL");
    EXPECT_DEATH(r.read(nullptr, 1), "data != NULL");
}
