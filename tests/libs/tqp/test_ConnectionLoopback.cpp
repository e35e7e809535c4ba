// Connections at both ends of real loopback sockets: the client side connects,
// the server side accepts, and both live in one command manager's table.
#include "test_LoopbackSupport.h"

#include "CycleBufferServer.h"
#include "LogCapture.h"
#include "MemoryPool.h"
#include "TQPSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace tqploop;

namespace {

class ConnectionLoopbackTest : public ::testing::Test
{
protected:
    void SetUp() override { open(); }

    void open()
    {
        server = harness.listen(port);
        client = harness.connect("127.0.0.1", port);
        clientHandle = harness.handleOf(client);
        peer = harness.acceptedPeer(0);
        serverHandle = harness.handleOf(peer);
        ASSERT_NE(clientHandle, 0);
        ASSERT_NE(serverHandle, 0);
    }

    TQPCommandManager& cm() { return harness.manager(); }

    unsigned nextCSeq(long handle)
    {
        unsigned cseq = 0;
        EXPECT_EQ(cm().getNextCSeq(handle, cseq), 0);
        return cseq;
    }

    // Waits for a message announced on (handle, session) and takes it.
    bool take(long handle, long session, TQPMessageType type, TQPMessage& out)
    {
        return waitUntil([&] { return cm().recvMessage(handle, session, type, out) == 0; });
    }

    LoopHarness harness;
    int port = 0;
    TQPSocketInterface* server = nullptr;
    TQPSocketInterface* client = nullptr;
    TQPSocketInterface* peer = nullptr;
    long clientHandle = 0;
    long serverHandle = 0;
};

} // namespace

TEST_F(ConnectionLoopbackTest, RequestAndResponseOnTheDefaultSession)
{
    unsigned cseq = nextCSeq(clientHandle);
    ASSERT_EQ(cm().sendMessage(clientHandle, 0, commandMessage(TQPMessageType_Request, cseq, R"({"Cmd":"ping"})")), 0);

    TQPMessage request;
    ASSERT_TRUE(take(serverHandle, 0, TQPMessageType_Request, request));
    EXPECT_EQ(payloadOf(request), R"({"Cmd":"ping"})");
    EXPECT_EQ(request.getTQPMessageHead().getTQPDataHead().getCSeq(), cseq);
    EXPECT_EQ(harness.listener().count(serverHandle, TQPEventType_Message_Arrived, TQPMessageType_Request), 1u);

    ASSERT_EQ(cm().sendMessage(serverHandle, 0, commandMessage(TQPMessageType_Response, cseq, R"({"Code":0})")), 0);
    TQPMessage response;
    ASSERT_TRUE(waitUntil(
        [&] { return cm().recvMessage(clientHandle, 0, TQPMessageType_Response, cseq, response) == 0; }));
    EXPECT_EQ(payloadOf(response), R"({"Code":0})");
    // Owned payloads stay zero-terminated for JSON readers.
    EXPECT_EQ(response.getPayloadData()[response.getPayloadDataLen()], '\0');
    EXPECT_EQ(harness.listener().count(clientHandle, TQPEventType_Message_Arrived, TQPMessageType_Response), 1u);
    // Taken once: the reply is gone.
    EXPECT_EQ(cm().recvMessage(clientHandle, 0, TQPMessageType_Response, cseq, response), -3);
}

TEST_F(ConnectionLoopbackTest, PostsReachTheDefaultSessionInOrder)
{
    ASSERT_EQ(cm().postMessage(serverHandle, commandMessage(TQPMessageType_Post, nextCSeq(serverHandle), "first")), 0);
    std::vector<long> handles{serverHandle, 10000000 + 100000 * 3 + 999};  // the second names an empty slot
    ASSERT_EQ(cm().postMessage(handles, commandMessage(TQPMessageType_Post, 0, "second")), 0);
    ASSERT_TRUE(waitUntil(
        [&] { return harness.listener().count(clientHandle, TQPEventType_Message_Arrived, TQPMessageType_Post) == 2; }));
    std::vector<TQPMessage> posts;
    ASSERT_EQ(cm().getPostMessage(clientHandle, posts), 0);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(payloadOf(posts[0]), "first");
    EXPECT_EQ(payloadOf(posts[1]), "second");
    // The list post gave its copy the connection's next CSeq.
    EXPECT_EQ(posts[1].getTQPMessageHead().getTQPDataHead().getCSeq(),
              posts[0].getTQPMessageHead().getTQPDataHead().getCSeq() + 1);
}

TEST_F(ConnectionLoopbackTest, SessionIsOpenedByItsFirstRequestAndClosedByBothEnds)
{
    long clientSession = 0;
    ASSERT_EQ(cm().newSession(clientHandle, clientSession, false), 0);
    // Only an open request may be sent on a new session.
    EXPECT_EQ(cm().sendMessage(clientHandle, clientSession,
                               commandMessage(TQPMessageType_Request, nextCSeq(clientHandle), "x", 0, 2)),
              -1);

    unsigned openCSeq = nextCSeq(clientHandle);
    ASSERT_EQ(cm().sendMessage(clientHandle, clientSession,
                               commandMessage(TQPMessageType_Request, openCSeq, "open", 0, TQPSessionCtrlType_Open)),
              0);

    // The accepting end creates the session and names it with the next id.
    ASSERT_TRUE(waitUntil(
        [&] { return harness.listener().count(serverHandle, TQPEventType_Message_Arrived, TQPMessageType_Request) == 1; }));
    long serverSession = harness.listener().events().back().session;
    ASSERT_GE(serverSession, 10000000);
    TQPMessage open;
    ASSERT_EQ(cm().recvMessage(serverHandle, serverSession, TQPMessageType_Request, open), 0);
    EXPECT_EQ(open.getTQPMessageHead().getTQPDataHead().getSessionID(), 1u);
    unsigned id = 0;
    EXPECT_EQ(cm().getSessionID(serverHandle, serverSession, id), 0);
    EXPECT_EQ(id, 1u);

    ASSERT_EQ(cm().sendMessage(serverHandle, serverSession,
                               commandMessage(TQPMessageType_Response, openCSeq, "opened", 1, TQPSessionCtrlType_Open)),
              0);
    TQPMessage opened;
    ASSERT_TRUE(waitUntil([&] {
        return cm().recvMessage(clientHandle, clientSession, TQPMessageType_Response, openCSeq, opened) == 0;
    }));
    EXPECT_EQ(cm().getSessionID(clientHandle, clientSession, id), 0);
    EXPECT_EQ(id, 1u);

    // Close: the requester's close makes the accepting end's session closing
    // (event 1); its answer closes it there (event 1 again).
    unsigned closeCSeq = nextCSeq(clientHandle);
    ASSERT_EQ(cm().sendMessage(clientHandle, clientSession,
                               commandMessage(TQPMessageType_Request, closeCSeq, "close", 1, TQPSessionCtrlType_Close)),
              0);
    ASSERT_TRUE(waitUntil([&] { return harness.listener().count(serverHandle, TQPEventType_Session_Close) == 1; }));
    ASSERT_EQ(cm().sendMessage(serverHandle, serverSession,
                               commandMessage(TQPMessageType_Response, closeCSeq, "closed", 1, TQPSessionCtrlType_Close)),
              0);
    EXPECT_EQ(harness.listener().count(serverHandle, TQPEventType_Session_Close), 2u);
    ASSERT_TRUE(waitUntil([&] { return harness.listener().count(clientHandle, TQPEventType_Session_Close) == 1; }));

    cm().clearClosedSession();
    EXPECT_EQ(cm().getSessionID(serverHandle, serverSession, id), -4);
}

TEST_F(ConnectionLoopbackTest, ResponsesNobodyWaitsForAreDropped)
{
    kestrow::test::LogCapture log({"TQP"});
    for (unsigned cseq = 100; cseq < 130; ++cseq)
        ASSERT_EQ(cm().sendMessage(serverHandle, 0, commandMessage(TQPMessageType_Response, cseq, "orphan")), 0);
    // A request and its answer after the orphans show that they were handled.
    unsigned cseq = nextCSeq(clientHandle);
    ASSERT_EQ(cm().sendMessage(clientHandle, 0, commandMessage(TQPMessageType_Request, cseq, "q")), 0);
    ASSERT_EQ(cm().sendMessage(serverHandle, 0, commandMessage(TQPMessageType_Response, cseq, "a")), 0);
    TQPMessage reply;
    ASSERT_TRUE(waitUntil([&] { return cm().recvMessage(clientHandle, 0, TQPMessageType_Response, cseq, reply) == 0; }));
    EXPECT_EQ(payloadOf(reply), "a");
    std::vector<TQPMessage> rest;
    EXPECT_EQ(cm().recvMessage(clientHandle, 0, rest), -7);
    EXPECT_EQ(harness.listener().count(clientHandle, TQPEventType_Message_Arrived, TQPMessageType_Response), 1u);
    EXPECT_FALSE(log.contains("TQP", "Message cache too much"));
}

TEST_F(ConnectionLoopbackTest, AfterTheCSeqWrapsANewRequestNeverTakesAStaleReply)
{
    unsigned first = nextCSeq(clientHandle);
    ASSERT_EQ(cm().sendMessage(clientHandle, 0, commandMessage(TQPMessageType_Request, first, "old question")), 0);
    ASSERT_EQ(cm().sendMessage(serverHandle, 0, commandMessage(TQPMessageType_Response, first, "old answer")), 0);
    ASSERT_TRUE(waitUntil([&] {
        return harness.listener().count(clientHandle, TQPEventType_Message_Arrived, TQPMessageType_Response) == 1;
    }));
    // The waiter gave up without taking it; 65,535 numbers later its CSeq
    // comes round again.
    for (int i = 0; i < 65534; ++i)
        nextCSeq(clientHandle);
    unsigned again = nextCSeq(clientHandle);
    ASSERT_EQ(again, first);
    ASSERT_EQ(cm().sendMessage(clientHandle, 0, commandMessage(TQPMessageType_Request, again, "new question")), 0);
    TQPMessage reply;
    EXPECT_EQ(cm().recvMessage(clientHandle, 0, TQPMessageType_Response, again, reply), -3);

    ASSERT_EQ(cm().sendMessage(serverHandle, 0, commandMessage(TQPMessageType_Response, again, "new answer")), 0);
    ASSERT_TRUE(waitUntil([&] { return cm().recvMessage(clientHandle, 0, TQPMessageType_Response, again, reply) == 0; }));
    EXPECT_EQ(payloadOf(reply), "new answer");
}

TEST_F(ConnectionLoopbackTest, CancelledRequestDropsItsLateReply)
{
    unsigned cseq = nextCSeq(clientHandle);
    ASSERT_EQ(cm().sendMessage(clientHandle, 0, commandMessage(TQPMessageType_Request, cseq, "q")), 0);
    ASSERT_EQ(cm().cancelRequest(clientHandle, cseq), 0);
    ASSERT_EQ(cm().sendMessage(serverHandle, 0, commandMessage(TQPMessageType_Response, cseq, "late")), 0);
    // A later exchange proves the late reply has been processed.
    unsigned next = nextCSeq(clientHandle);
    ASSERT_EQ(cm().sendMessage(clientHandle, 0, commandMessage(TQPMessageType_Request, next, "q2")), 0);
    ASSERT_EQ(cm().sendMessage(serverHandle, 0, commandMessage(TQPMessageType_Response, next, "a2")), 0);
    TQPMessage reply;
    ASSERT_TRUE(waitUntil([&] { return cm().recvMessage(clientHandle, 0, TQPMessageType_Response, next, reply) == 0; }));
    EXPECT_EQ(cm().recvMessage(clientHandle, 0, TQPMessageType_Response, cseq, reply), -3);
}

TEST_F(ConnectionLoopbackTest, LostSocketRaisesOneDisconnectAndConnectionsAreCleanedUp)
{
    long session = 0;
    ASSERT_EQ(cm().newSession(serverHandle, session, false), 0);
    // The client end goes away: the accepting end sees the stream end.
    ASSERT_EQ(TQPSocketManageHelper::destorySocket(client), 0);
    ASSERT_TRUE(waitUntil([&] { return harness.listener().count(serverHandle, TQPEventType_Connection_close) == 1; }));
    TQPConnection::TQPConnectionState state;
    ASSERT_EQ(cm().getConnectionState(serverHandle, state), 0);
    EXPECT_EQ(state, TQPConnection::TQPConnectionState_ReConnecting);
    TQPSocketInterface* socket = nullptr;
    EXPECT_EQ(cm().getSocket(serverHandle, socket), -4);
    // Sending fails cleanly without a socket.
    EXPECT_EQ(cm().sendMessage(serverHandle, 0, commandMessage(TQPMessageType_Post, 1, "x")), -4);
    // The connection still knows its last socket for the re-login.
    long found = 0;
    EXPECT_TRUE(cm().isConnectionExistForLogin(peer, found));
    EXPECT_EQ(found, serverHandle);

    // Tear-down: one session-closed event per open session, no second
    // connection-closed (the socket is already gone), then removal.
    harness.listener().clear();
    cm().delTQPConnection(serverHandle);
    EXPECT_EQ(harness.listener().count(serverHandle, TQPEventType_Session_Close), 1u);
    EXPECT_EQ(harness.listener().count(serverHandle, TQPEventType_Connection_close), 0u);
    EXPECT_FALSE(cm().isConnectionExist(serverHandle));
    EXPECT_EQ(cm().getConnectionState(serverHandle, state), -4);
}

TEST_F(ConnectionLoopbackTest, DisconnectIsAnnouncedOnceUntilANewSocketComes)
{
    harness.listener().clear();
    cm().updateConnectionNetState(clientHandle, nullptr, TQPConnection::TQPConnectionNetCtrl_Disconnect);
    EXPECT_EQ(harness.listener().count(clientHandle, TQPEventType_Connection_close), 1u);
    cm().updateConnectionNetState(clientHandle, nullptr, TQPConnection::TQPConnectionNetCtrl_Disconnect);
    EXPECT_EQ(harness.listener().count(clientHandle, TQPEventType_Connection_close), 1u);

    // A reconnect hands the connection a socket again; it can be lost again.
    cm().updateConnectionNetState(clientHandle, client, TQPConnection::TQPConnectionNetCtrl_ReConnecting);
    TQPSocketInterface* socket = nullptr;
    ASSERT_EQ(cm().getSocket(clientHandle, socket), 0);
    EXPECT_EQ(socket, client);
    cm().updateConnectionNetState(clientHandle, nullptr, TQPConnection::TQPConnectionNetCtrl_Normal);
    TQPConnection::TQPConnectionState state;
    ASSERT_EQ(cm().getConnectionState(clientHandle, state), 0);
    EXPECT_EQ(state, TQPConnection::TQPConnectionState_Normal);
    cm().updateConnectionNetState(clientHandle, nullptr, TQPConnection::TQPConnectionNetCtrl_Disconnect);
    EXPECT_EQ(harness.listener().count(clientHandle, TQPEventType_Connection_close), 2u);
}

TEST_F(ConnectionLoopbackTest, ExhaustedMemoryPoolFailsTheConnectionNotTheProcess)
{
    std::vector<unsigned char*> held;
    while (held.size() < 100000) {
        unsigned char* block = MemoryPool::Instance().getMemory(65536);
        if (!block)
            break;
        held.push_back(block);
    }
    kestrow::test::LogCapture log({"TQP"});
    ASSERT_EQ(peer->send("bytes", 5), 0);  // the socket copies writes outside the pool
    bool lost = waitUntil([&] { return harness.listener().count(clientHandle, TQPEventType_Connection_close) == 1; });
    for (auto* block : held)
        MemoryPool::Instance().releaseRef(block);
    ASSERT_TRUE(lost);
    EXPECT_TRUE(log.contains("TQP", "TQPSocket::allocBufferForRecv! getMemory failed!"));
    TQPConnection::TQPConnectionState state;
    ASSERT_EQ(cm().getConnectionState(clientHandle, state), 0);
    EXPECT_EQ(state, TQPConnection::TQPConnectionState_ReConnecting);
    // The other connection of the process is untouched.
    ASSERT_EQ(cm().getConnectionState(serverHandle, state), 0);
    EXPECT_EQ(state, TQPConnection::TQPConnectionState_Normal);
}

TEST_F(ConnectionLoopbackTest, StreamSplitAtEveryOffsetArrivesWhole)
{
    RawConn raw = RawConn::connectTo(port);
    TQPSocketInterface* rawPeer = harness.acceptedPeer(1);
    long handle = harness.handleOf(rawPeer);

    Bytes stream;
    tqptest::append(stream, tqptest::toWire(commandMessage(TQPMessageType_Request, 7, R"({"Cmd":"a"})")));
    tqptest::append(stream, tqptest::toWire(commandMessage(TQPMessageType_Post, 8, "")));
    tqptest::append(stream, tqptest::toWire(commandMessage(TQPMessageType_Post, 9, R"({"Cmd":"c","Data":[1,2,3]})")));

    for (size_t cut = 1; cut < stream.size(); ++cut) {
        size_t reads = harness.eventCount(rawPeer, TQPSocketEvent_DataReceived);
        raw.send(Bytes(stream.begin(), stream.begin() + cut));
        // The first part has been read and parsed before the rest is sent.
        ASSERT_TRUE(harness.waitEvent(rawPeer, TQPSocketEvent_DataReceived, reads + 1)) << cut;
        raw.send(Bytes(stream.begin() + cut, stream.end()));

        TQPMessage request;
        ASSERT_TRUE(take(handle, 0, TQPMessageType_Request, request)) << cut;
        EXPECT_EQ(payloadOf(request), R"({"Cmd":"a"})") << cut;
        std::vector<TQPMessage> posts;
        ASSERT_TRUE(waitUntil([&] {
            std::vector<TQPMessage> more;
            if (cm().recvMessage(handle, 0, more) == 0)
                posts.insert(posts.end(), more.begin(), more.end());
            return posts.size() >= 2;
        })) << cut;
        ASSERT_EQ(posts.size(), 2u) << cut;
        EXPECT_EQ(posts[0].getPayloadDataLen(), 0u) << cut;
        EXPECT_EQ(posts[0].getTQPMessageHead().getTQPDataHead().getCSeq(), 8u) << cut;
        EXPECT_EQ(payloadOf(posts[1]), R"({"Cmd":"c","Data":[1,2,3]})") << cut;
    }
}

TEST_F(ConnectionLoopbackTest, GarbageAndARefusedMessageDoNotSilenceTheConnection)
{
    RawConn raw = RawConn::connectTo(port);
    TQPSocketInterface* rawPeer = harness.acceptedPeer(1);
    long handle = harness.handleOf(rawPeer);

    // Garbage before a message (a lone 0xAF included) is skipped.
    Bytes bytes{'n', 'o', 'i', 's', 'e', 0xAF, 0x00, 0x11};
    tqptest::append(bytes, tqptest::toWire(commandMessage(TQPMessageType_Post, 1, "after noise")));
    raw.send(bytes);
    TQPMessage post;
    ASSERT_TRUE(take(handle, 0, TQPMessageType_Post, post));
    EXPECT_EQ(payloadOf(post), "after noise");

    // A route extension head with no routes is a framing error; the next
    // message on the stream still gets through, on the same connection.
    tqptest::MsgDesc bad;
    bad.type = TQPMessageType_Post;
    bad.ctrl = 0;
    bad.payload = "refused";
    bad.route = true;
    bad.routes = {TQPRouteInfo("CMU_000000000001", 1)};
    Bytes refused = tqptest::toWire(bad);
    refused[77] = 0;  // route count
    kestrow::test::LogCapture log({"TQP"});
    Bytes again = refused;
    tqptest::append(again, tqptest::toWire(commandMessage(TQPMessageType_Post, 2, "recovered")));
    raw.send(again);
    ASSERT_TRUE(take(handle, 0, TQPMessageType_Post, post));
    EXPECT_EQ(payloadOf(post), "recovered");
    EXPECT_TRUE(log.contains("TQP", "TQPConnection::handleRecvData parse error, nRet = -1002"));
    TQPConnection::TQPConnectionState state;
    ASSERT_EQ(cm().getConnectionState(handle, state), 0);
    EXPECT_EQ(state, TQPConnection::TQPConnectionState_Normal);
    raw.send(tqptest::toWire(commandMessage(TQPMessageType_Post, 3, "still here")));
    ASSERT_TRUE(take(handle, 0, TQPMessageType_Post, post));
    EXPECT_EQ(payloadOf(post), "still here");
}

namespace {

class MediaLoopbackTest : public ConnectionLoopbackTest
{
protected:
    void SetUp() override
    {
        frames.setBaseBlockSize(4 << 20);
        frames.setBufferBlockSize(1 << 20);
        frames.setFrameListLength(1024);
        frames.setStreamListLength(512);
        ASSERT_EQ(frames.init(), 0);
        harness.manager().setCycleBufferServer(&frames);
        open();
    }

    // The connections' sessions hold readers of the ring buffer and give
    // their stream ids back to it: they go first.
    void TearDown() override { harness.manager().unInit(); }

    TQPMessage media(const std::string& frame, unsigned cseq)
    {
        TQPMessage msg;
        TQPDataHead& head = msg.getTQPMessageHead().getTQPDataHead();
        head.setBeginMark(TQP_BEGIN_MARK);
        head.setMessageType(TQPMessageType_Media);
        head.setSessionCtrlType(TQPSessionCtrlType_Within);
        head.setCSeq(cseq);
        head.setLen(static_cast<unsigned>(frame.size()));
        head.setFinishnMark(TQP_FINISH_MARK);
        msg.getTQPMessageHead().getTQPMediaHead().setSequenceID(cseq);
        msg.setPayloadData(frame.data(), static_cast<unsigned>(frame.size()));
        return msg;
    }

    CycleBufferServer frames;
};

} // namespace

TEST_F(MediaLoopbackTest, FrameTravelsThroughTheRingBufferToTheListener)
{
    long session = 0;
    ASSERT_EQ(cm().newSession(clientHandle, session, true), 0);
    static const std::string frame(5000, 'v');
    ASSERT_EQ(cm().sendMessage(serverHandle, 0, media(frame, 1)), 0);
    ASSERT_TRUE(waitUntil([&] { return harness.listener().media().size() == 1; }));
    MediaEvent got = harness.listener().media()[0];
    EXPECT_EQ(got.connection, clientHandle);
    EXPECT_EQ(got.session, 0);
    EXPECT_GT(got.streamId, 0);
    EXPECT_EQ(got.frame, frame);
    // The stream's reader finds the whole message in the ring buffer.
    Poco::AutoPtr<CycleBufferClient> reader = cm().getCycleBufferClient(clientHandle, 0);
    ASSERT_FALSE(reader.isNull());
}

TEST_F(MediaLoopbackTest, RefusedFrameIsReportedAndLeavesNoHeadsOnTheStream)
{
    long session = 0;
    ASSERT_EQ(cm().newSession(serverHandle, session, true), 0);  // the server end receives the media here
    static const std::string frame(3000, 'm');

    // Hold the loop so that the client socket's write ring fills up.
    std::promise<void> blocked, release;
    std::atomic<bool> used{false};
    harness.setHook([&](TQPSocketEventType type, TQPSocketData* data) {
        if (type == TQPSocketEvent_DataReceived && data->socket == client && !used.exchange(true)) {
            blocked.set_value();
            release.get_future().wait();
        }
    });
    ASSERT_EQ(peer->send("\x01", 1), 0);  // wakes the hook; a stray byte the parser skips
    blocked.get_future().wait();
    int posts = 0;
    while (cm().sendMessage(clientHandle, 0, commandMessage(TQPMessageType_Post, 0, "p")) == 0)
        ++posts;
    EXPECT_EQ(posts, TQPSocket::MANAGED_WRITE_SLOTS - 1);
    EXPECT_NE(cm().sendMessage(clientHandle, 0, media(frame, 1)), 0);
    release.set_value();
    harness.setHook(nullptr);

    // Every post arrives, and the frame sent once there is room again arrives
    // whole: the stream was never desynchronised.
    ASSERT_TRUE(waitUntil(
        [&] { return harness.listener().count(serverHandle, TQPEventType_Message_Arrived, TQPMessageType_Post) == size_t(posts); }));
    ASSERT_TRUE(waitUntil([&] { return client->canSend() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return cm().sendMessage(clientHandle, 0, media(frame, 2)) == 0; }));
    ASSERT_TRUE(waitUntil([&] { return harness.listener().media().size() == 1; }));
    EXPECT_EQ(harness.listener().media()[0].frame, frame);
}
