// Spreading of channels over the server units of each kind.
#include "TQPSlb.h"

#include "LogCapture.h"

#include <Poco/Logger.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string doz(int n)
{
    char uid[17];
    std::snprintf(uid, sizeof uid, "DOZ_%012d", n);
    return uid;
}

class LoadBalancing : public ::testing::Test
{
protected:
    std::string open(const std::string& channel, TQPNetworkUnitType kind = TQPNetworkUnitType_DOZ)
    {
        std::string server;
        EXPECT_EQ(0, slb.slbChannel(kind, channel, server));
        return server;
    }
    TQPSlb slb;
};

TEST_F(LoadBalancing, NewChannelGoesToTheServerWithFewestChannels)
{
    ASSERT_EQ(0, slb.addServer(doz(1)));
    EXPECT_EQ(doz(1), open("a"));
    EXPECT_EQ(doz(1), open("b"));
    EXPECT_EQ(doz(1), open("c"));
    ASSERT_EQ(0, slb.addServer(doz(2)));
    EXPECT_EQ(doz(2), open("d"));
    // 3 and 1: the second, until it has as many; at a tie the first by UID.
    EXPECT_EQ(doz(2), open("e"));
    EXPECT_EQ(doz(2), open("f"));
    EXPECT_EQ(doz(1), open("g"));
    std::string released;
    slb.unSlbChannel(TQPNetworkUnitType_DOZ, "b", released);
    EXPECT_EQ(doz(1), released);
    EXPECT_EQ(doz(1), open("h"));
}

TEST_F(LoadBalancing, TwoAndTwoGoesToTheServerSortingFirst)
{
    ASSERT_EQ(0, slb.addServer(doz(9)));
    ASSERT_EQ(0, slb.addServer(doz(3)));
    open("a");
    open("b");
    open("c");
    open("d");
    EXPECT_EQ(doz(3), open("e"));
}

TEST_F(LoadBalancing, ChannelAlreadyServedKeepsItsServer)
{
    ASSERT_EQ(0, slb.addServer(doz(1)));
    ASSERT_EQ(0, slb.addServer(doz(2)));
    EXPECT_EQ(doz(1), open("cam"));
    EXPECT_EQ(doz(1), open("cam"));
    EXPECT_EQ(doz(1), open("cam"));
    // Nothing was added by the repeats: the next two spread over both.
    EXPECT_EQ(doz(2), open("other"));
    EXPECT_EQ(doz(1), open("third"));
}

TEST_F(LoadBalancing, ReleaseOfUnservedChannelLeavesServerUIDAsItWas)
{
    ASSERT_EQ(0, slb.addServer(doz(1)));
    std::string server = "untouched";
    slb.unSlbChannel(TQPNetworkUnitType_DOZ, "nobody", server);
    EXPECT_EQ("untouched", server);
    slb.unSlbChannel(TQPNetworkUnitType_DOZ, "", server);
    EXPECT_EQ("untouched", server);
}

TEST_F(LoadBalancing, ServerListHoldsAtMost128)
{
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(0, slb.addServer(doz(i)));
    EXPECT_EQ(-6, slb.addServer(doz(128)));
    EXPECT_EQ(-6, slb.addServer(doz(5)));  // even one already listed
    slb.delServer(doz(5));
    EXPECT_EQ(0, slb.addServer(doz(128)));
}

TEST_F(LoadBalancing, SecondAddOfSameServerChangesNothing)
{
    ASSERT_EQ(0, slb.addServer(doz(1)));
    EXPECT_EQ(doz(1), open("kept"));
    ASSERT_EQ(0, slb.addServer(doz(1)));
    std::string server;
    slb.unSlbChannel(TQPNetworkUnitType_DOZ, "kept", server);
    EXPECT_EQ(doz(1), server);  // its channel survived the second add
}

TEST_F(LoadBalancing, ServerAt8192ChannelsGetsNoMore)
{
    ASSERT_EQ(0, slb.addServer(doz(1)));
    std::string server;
    for (int i = 0; i < 8192; ++i)
        ASSERT_EQ(0, slb.slbChannel(TQPNetworkUnitType_DOZ, "ch" + std::to_string(i), server));
    EXPECT_EQ(-6, slb.slbChannel(TQPNetworkUnitType_DOZ, "one-more", server));
    // A channel it already serves is still found.
    EXPECT_EQ(0, slb.slbChannel(TQPNetworkUnitType_DOZ, "ch17", server));
    ASSERT_EQ(0, slb.addServer(doz(2)));
    EXPECT_EQ(doz(2), open("one-more"));
}

TEST_F(LoadBalancing, RefusalsOfChannelAssignment)
{
    kestrow::test::LogCapture log({"TQP"});
    Poco::Logger::get("TQP").setLevel(Poco::Message::PRIO_DEBUG);
    std::string server;
    EXPECT_EQ(-7, slb.slbChannel(TQPNetworkUnitType_DOZ, "cam", server));
    EXPECT_TRUE(log.contains("TQP", "TQPSlb::slbChannel slbChannel error, nRet = -7"));
    ASSERT_EQ(0, slb.addServer(doz(1)));
    EXPECT_EQ(-1, slb.slbChannel(TQPNetworkUnitType_DOZ, "", server));
    EXPECT_EQ(-1, slb.slbChannel(TQPNetworkUnitType_CU, "cam", server));
    EXPECT_TRUE(log.contains("TQP", "TQPSlb::slbChannel getSlbServerList error, nRet = -1"));
    EXPECT_TRUE(server.empty());
}

TEST_F(LoadBalancing, AddServerTakesTheKindFromTheUID)
{
    struct Case {
        const char* uid;
        int result;
    } cases[] = {
        {"NRU_000000000001", 0}, {"IAU_000000000001", 0}, {"CU_0000000000001", -1},
        {"CMU_000000000001", -1}, {"XYZ_000000000001", -1}, {"NR", -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, slb.addServer(c.uid)) << c.uid;
    EXPECT_EQ("NRU_000000000001", open("rec", TQPNetworkUnitType_NRU));
    EXPECT_EQ("IAU_000000000001", open("ai", TQPNetworkUnitType_IAU));
    std::string server;
    EXPECT_EQ(-7, slb.slbChannel(TQPNetworkUnitType_DOZ, "live", server));  // kinds are separate lists
}

TEST_F(LoadBalancing, DeletedServerForgetsItsChannels)
{
    ASSERT_EQ(0, slb.addServer(doz(1)));
    ASSERT_EQ(0, slb.addServer(doz(2)));
    ASSERT_EQ(0, slb.addServer(doz(3)));
    EXPECT_EQ(doz(1), open("a"));
    EXPECT_EQ(doz(2), open("b"));
    EXPECT_EQ(doz(3), open("c"));
    EXPECT_EQ(doz(1), open("d"));
    slb.delServer(doz(1));
    slb.delServer("DOZ_unknown00000");  // ignored
    // "a" now goes to the least loaded of the rest, the first at a tie.
    EXPECT_EQ(doz(2), open("a"));
    EXPECT_EQ(doz(3), open("d"));
}

TEST_F(LoadBalancing, UnInitEmptiesEveryList)
{
    ASSERT_EQ(0, slb.init());
    ASSERT_EQ(0, slb.addServer(doz(1)));
    ASSERT_EQ(0, slb.addServer("NRU_000000000001"));
    slb.unInit();
    std::string server;
    EXPECT_EQ(-7, slb.slbChannel(TQPNetworkUnitType_DOZ, "a", server));
    EXPECT_EQ(-7, slb.slbChannel(TQPNetworkUnitType_NRU, "a", server));
}

} // namespace
