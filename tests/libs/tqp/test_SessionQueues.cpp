// TQPSession: its three queues, their limit and the large-queue report.
#include "TQPSession.h"

#include "CycleBufferServer.h"
#include "LogCapture.h"
#include "MemoryPool.h"
#include "System.h"
#include "test_LoopbackSupport.h"

#include <gtest/gtest.h>

using tqploop::commandMessage;
using tqploop::payloadOf;

namespace {

TQPMessage typed(unsigned char type, unsigned cseq, const std::string& text)
{
    return commandMessage(type, cseq, text);
}

} // namespace

TEST(TQPSession, TakesByTypeInOrderAndReportsEmptyAndMissing)
{
    TQPSession session;
    ASSERT_EQ(session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, typed(1, 1, "a")), 0);
    ASSERT_EQ(session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, typed(2, 2, "b")), 0);
    ASSERT_EQ(session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, typed(1, 3, "c")), 0);

    TQPMessage out;
    EXPECT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_Request, out), 0);
    EXPECT_EQ(payloadOf(out), "a");
    EXPECT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_Request, out), 0);
    EXPECT_EQ(payloadOf(out), "c");
    EXPECT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_Post, out), -3);
    EXPECT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_None, out), 0);
    EXPECT_EQ(payloadOf(out), "b");
    EXPECT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_None, out), -7);
    // Taking by CSeq never says "empty".
    EXPECT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_None, 1, out), -3);
    EXPECT_TRUE(session.empty());
}

TEST(TQPSession, TakesByCSeqInArrivalOrderAndByTypeWhenAsked)
{
    TQPSession session;
    session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, typed(2, 9, "first"));
    session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, typed(3, 9, "post"));
    session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, typed(2, 9, "second"));
    TQPMessage out;
    EXPECT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_Response, 9, out), 0);
    EXPECT_EQ(payloadOf(out), "first");
    EXPECT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_Response, 9, out), 0);
    EXPECT_EQ(payloadOf(out), "second");
    EXPECT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_None, 9, out), 0);
    EXPECT_EQ(payloadOf(out), "post");
}

TEST(TQPSession, TakingAllKeepsOrderAndLeavesOtherTypes)
{
    TQPSession session;
    for (unsigned i = 0; i < 6; ++i)
        session.pushMessage(TQPSession::TQPSessionMessageQueue_Route, typed(i % 2 ? 3 : 1, i, std::to_string(i)));
    std::vector<TQPMessage> posts;
    ASSERT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Route, TQPMessageType_Post, posts), 0);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(payloadOf(posts[0]) + payloadOf(posts[1]) + payloadOf(posts[2]), "135");
    EXPECT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Route, TQPMessageType_Post, posts), -3);
    std::vector<TQPMessage> rest;
    ASSERT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Route, TQPMessageType_None, rest), 0);
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(payloadOf(rest[0]) + payloadOf(rest[1]) + payloadOf(rest[2]), "024");
    EXPECT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Route, TQPMessageType_None, rest), -7);
    EXPECT_EQ(rest.size(), 3u);  // left as it was
}

TEST(TQPSession, QueueHoldsTenThousandTwoHundredFortyMessages)
{
    TQPSession session;
    TQPMessage msg = typed(3, 1, "x");
    for (size_t i = 0; i < TQPSession::MAX_QUEUE_SIZE - 1; ++i)
        ASSERT_EQ(session.pushMessage(TQPSession::TQPSessionMessageQueue_Send, msg), 0);
    EXPECT_EQ(session.pushMessage(TQPSession::TQPSessionMessageQueue_Send, std::vector<TQPMessage>{msg, msg}), -6);
    EXPECT_EQ(session.pushMessage(TQPSession::TQPSessionMessageQueue_Send, msg), 0);
    EXPECT_EQ(session.pushMessage(TQPSession::TQPSessionMessageQueue_Send, msg), -6);
    std::vector<TQPMessage>* queue = nullptr;
    ASSERT_EQ(session.getMessageQueue(TQPSession::TQPSessionMessageQueue_Send, queue), 0);
    EXPECT_EQ(queue->size(), TQPSession::MAX_QUEUE_SIZE);
}

TEST(TQPSession, UnknownQueueTypeIsRefused)
{
    TQPSession session;
    auto bad = static_cast<TQPSession::TQPSessionMessageQueueType>(4);
    TQPMessage out;
    std::vector<TQPMessage> list;
    std::vector<TQPMessage>* queue = nullptr;
    EXPECT_EQ(session.pushMessage(bad, typed(1, 1, "x")), -1);
    EXPECT_EQ(session.popMessage(bad, TQPMessageType_None, out), -1);
    EXPECT_EQ(session.popMessage(bad, TQPMessageType_None, 1, out), -1);
    EXPECT_EQ(session.popMessage(bad, TQPMessageType_None, list), -1);
    EXPECT_EQ(session.getMessageQueue(bad, queue), -1);
}

TEST(TQPSession, LargeQueueIsReportedAtMostOnceEverySixSeconds)
{
    kestrow::test::LogCapture log({"TQP"});
    TQPSession session;
    auto reports = [&] {
        size_t n = 0;
        for (const auto& text : log.texts("TQP"))
            if (text.find("TQPSession::logSize Message cache too much") != std::string::npos)
                ++n;
        return n;
    };
    for (int i = 0; i < 10; ++i) {
        session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, typed(3, 1, "x"));
        session.logSize(5);
    }
    EXPECT_EQ(reports(), 0u);
    session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, typed(3, 1, "x"));
    session.logSize(5);
    EXPECT_EQ(reports(), 1u);
    EXPECT_TRUE(log.contains("TQP", "RecvMap Size = 11"));
    System::advanceClockForTesting(5);
    session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, typed(3, 1, "x"));
    session.logSize(5);
    EXPECT_EQ(reports(), 1u);
    System::advanceClockForTesting(1);
    session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, typed(3, 1, "x"));
    session.logSize(5);
    EXPECT_EQ(reports(), 2u);
}

TEST(TQPSession, GivesItsMediaStreamIdBackWhenDestroyed)
{
    CycleBufferServer frames;
    frames.setBaseBlockSize(1 << 20);
    frames.setBufferBlockSize(1 << 20);
    frames.setFrameListLength(64);
    frames.setStreamListLength(64);
    ASSERT_EQ(frames.init(), 0);
    int streamId = 0;
    {
        TQPSession session;
        EXPECT_EQ(session.initCycleBufferClient(nullptr), -4);
        ASSERT_EQ(session.initCycleBufferClient(&frames), 0);
        streamId = session.getCycleBufferStreamID();
        EXPECT_GT(streamId, 0);
        EXPECT_FALSE(session.getCycleBufferClient().isNull());
        // The id is taken while the session lives.
        int other = 0;
        ASSERT_EQ(frames.applyMediaStreamId(other), 0);
        EXPECT_NE(other, streamId);
        frames.recoverMediaStreamId(other);
    }
    int again = 0;
    ASSERT_EQ(frames.applyMediaStreamId(again), 0);
    EXPECT_EQ(again, streamId);
}

TEST(TQPSession, MessageWhosePayloadCannotBeCopiedFailsAndNothingChanges)
{
    TQPSession session;
    TQPMessage msg = typed(2, 1, "payload");
    ASSERT_EQ(session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, msg), 0);

    std::vector<unsigned char*> held;
    while (held.size() < 200000) {
        unsigned char* block = MemoryPool::Instance().getMemory(1);
        if (!block)
            break;
        held.push_back(block);
    }
    TQPMessage out;
    int pushed = session.pushMessage(TQPSession::TQPSessionMessageQueue_Recv, msg);
    int taken = session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_Response, 1, out);
    std::vector<TQPMessage> all;
    int takenAll = session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_Response, all);
    for (auto* block : held)
        MemoryPool::Instance().releaseRef(block);

    EXPECT_EQ(pushed, TQPSession::NO_MEMORY);
    EXPECT_EQ(taken, TQPSession::NO_MEMORY);
    EXPECT_EQ(takenAll, TQPSession::NO_MEMORY);
    ASSERT_EQ(session.popMessage(TQPSession::TQPSessionMessageQueue_Recv, TQPMessageType_Response, 1, out), 0);
    EXPECT_EQ(payloadOf(out), "payload");
    EXPECT_TRUE(session.empty());
}
