// Heartbeats, silent-peer time-outs and the exact bytes of an exchange, with
// a raw TCP peer on the other end. The clock is moved with the test seam.
#include "test_LoopbackSupport.h"

#include "LogCapture.h"
#include "System.h"

#include <gtest/gtest.h>

using namespace tqploop;

namespace {

Bytes heartbeat(unsigned char type, unsigned cseq, unsigned session)
{
    tqptest::MsgDesc desc;
    desc.type = type;
    desc.ctrl = TQPSessionCtrlType_Within;
    desc.cseq = cseq;
    desc.session = session;
    return tqptest::toWire(desc);
}

class HeartbeatLoopbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client = harness.connect("127.0.0.1", listener.port());
        raw = listener.accept();
        ASSERT_TRUE(raw.valid());
        handle = harness.handleOf(client);
        ASSERT_NE(handle, 0);
    }

    TQPCommandManager& cm() { return harness.manager(); }

    TQPConnection::TQPConnectionState state()
    {
        TQPConnection::TQPConnectionState s = TQPConnection::TQPConnectionState_Init;
        cm().getConnectionState(handle, s);
        return s;
    }

    // Moves the clock and runs the manager's heartbeat step as its worker would.
    void tick(int seconds)
    {
        System::advanceClockForTesting(seconds);
        cm().heartbeat();
    }

    // Sends bytes to the connection and waits until they have been handled.
    void feed(const Bytes& bytes)
    {
        size_t reads = harness.eventCount(client, TQPSocketEvent_DataReceived);
        raw.send(bytes);
        ASSERT_TRUE(harness.waitEvent(client, TQPSocketEvent_DataReceived, reads + 1));
        // One more read may be needed when the bytes were split.
        waitUntil([&] { return harness.received(client).size() >= received + bytes.size(); }, 2000);
        received = harness.received(client).size();
    }

    void checkDataHead(const Bytes& m, unsigned char type, unsigned char ctrl, unsigned cseq, unsigned session,
                       unsigned len)
    {
        ASSERT_GE(m.size(), 22u);
        EXPECT_EQ(m[0], 0xAF);
        EXPECT_EQ(m[1], 0xAF);
        EXPECT_EQ(m[2], 0);
        EXPECT_EQ(m[3], type);
        EXPECT_EQ(m[4], ctrl);
        EXPECT_EQ(beU16(m, 5), cseq);
        EXPECT_EQ(beU32(m, 7), session);
        EXPECT_EQ(beU32(m, 11), len);
        EXPECT_EQ(m[15], 0);
        EXPECT_EQ(m[16], 0);
        EXPECT_EQ(m[17], 0);
        EXPECT_EQ(m[18], 0);
        EXPECT_EQ(m[19], 0);
        EXPECT_EQ(m[20], tqptest::crc8(m.data(), 20));
        EXPECT_EQ(m[21], 0x23);
        EXPECT_EQ(m.size(), 22u + len);
    }

    LoopHarness harness;
    RawListener listener;
    RawConn raw;
    TQPSocketInterface* client = nullptr;
    long handle = 0;
    size_t received = 0;
};

} // namespace

TEST_F(HeartbeatLoopbackTest, SilentPeerTimesOutAndTheConnectionIsDropped)
{
    tick(21);
    Bytes request = raw.recvMessage();
    checkDataHead(request, TQPMessageType_Request, TQPSessionCtrlType_Within, 1, 0, 0);

    tick(50);
    EXPECT_EQ(state(), TQPConnection::TQPConnectionState_Normal);
    // A request went out again after the interval, with the next CSeq.
    Bytes again = raw.recvMessage();
    checkDataHead(again, TQPMessageType_Request, TQPSessionCtrlType_Within, 2, 0, 0);

    kestrow::test::LogCapture log({"TQP"});
    tick(50);
    EXPECT_EQ(state(), TQPConnection::TQPConnectionState_Timeout);
    EXPECT_TRUE(log.contains("TQP", "DefaultSession timeout, ConnectionHandle = "));
    EXPECT_EQ(harness.listener().count(handle, TQPEventType_Connection_close), 0u);
    // The check that noticed the silence still sent that tick's request.
    checkDataHead(raw.recvMessage(), TQPMessageType_Request, TQPSessionCtrlType_Within, 3, 0, 0);

    // The manager's next round turns the time-out into a disconnect.
    cm().clearClosedConnection();
    EXPECT_EQ(state(), TQPConnection::TQPConnectionState_ReConnecting);
    EXPECT_EQ(harness.listener().count(handle, TQPEventType_Connection_close), 1u);
    // No more heartbeats for a connection that is not in service.
    tick(30);
    EXPECT_TRUE(raw.recvExact(22, 300).empty());
}

TEST_F(HeartbeatLoopbackTest, AnsweredHeartbeatsAndOrdinaryResponsesKeepTheConnectionAlive)
{
    for (int round = 0; round < 4; ++round) {
        tick(21);
        Bytes request = raw.recvMessage();
        ASSERT_EQ(request.size(), 22u) << round;
        feed(heartbeat(TQPMessageType_Response, beU16(request, 5), 0));
        tick(80);
        EXPECT_EQ(state(), TQPConnection::TQPConnectionState_Normal) << round;
        raw.recvMessage(2000);  // the request of this tick
    }
    // An answer to an ordinary request counts as a sign of life as well.
    feed(tqptest::toWire(commandMessage(TQPMessageType_Response, 4242, R"({"Code":0})")));
    tick(100);
    EXPECT_EQ(state(), TQPConnection::TQPConnectionState_Normal);
    tick(21);
    EXPECT_EQ(state(), TQPConnection::TQPConnectionState_Timeout);
}

TEST_F(HeartbeatLoopbackTest, PeerHeartbeatRequestIsAnsweredWithItsOwnHeads)
{
    tqptest::MsgDesc desc;
    desc.type = TQPMessageType_Request;
    desc.ctrl = TQPSessionCtrlType_Within;
    desc.cseq = 0x1234;
    desc.route = true;
    desc.platUID = "CMU_0000000000AB";
    desc.deviceUID = "DEV_0123456789ABCDEF0123456789AB";
    desc.routeType = TQPMessageRouteType_LiveOpen;
    desc.routes = {TQPRouteInfo("DOZ_000000000001", 7001)};
    Bytes request = tqptest::toWire(desc);
    request[16] = 5;                                   // sequence flag
    request[20] = tqptest::crc8(request.data(), 20);
    raw.send(request);

    Bytes response = raw.recvMessage();
    ASSERT_EQ(response.size(), request.size());
    EXPECT_EQ(response[3], TQPMessageType_Response);
    EXPECT_EQ(response[4], TQPSessionCtrlType_Within);
    EXPECT_EQ(beU16(response, 5), 0x1234u);
    EXPECT_EQ(beU32(response, 11), 56u + 20u);
    EXPECT_EQ(response[15], 1);
    EXPECT_EQ(response[16], 5);
    EXPECT_EQ(response[20], tqptest::crc8(response.data(), 20));
    EXPECT_EQ(response[21], 0x23);
    // The route extension head comes back unchanged.
    EXPECT_EQ(Bytes(response.begin() + 22, response.end()), Bytes(request.begin() + 22, request.end()));
    // Heartbeats never reach a queue.
    std::vector<TQPMessage> queued;
    EXPECT_EQ(cm().recvMessage(handle, 0, queued), -7);
    EXPECT_EQ(harness.listener().count(handle, TQPEventType_Message_Arrived), 0u);
}

TEST_F(HeartbeatLoopbackTest, HeartbeatForAnUnknownSessionIsDroppedAndTheBatchGoesOn)
{
    Bytes batch = heartbeat(TQPMessageType_Request, 5, 7);
    tqptest::append(batch, tqptest::toWire(commandMessage(TQPMessageType_Post, 6, "after")));
    tqptest::append(batch, heartbeat(TQPMessageType_Request, 8, 0));
    raw.send(batch);

    // Only the request of the default session is answered.
    Bytes answer = raw.recvMessage();
    checkDataHead(answer, TQPMessageType_Response, TQPSessionCtrlType_Within, 8, 0, 0);
    TQPMessage post;
    ASSERT_TRUE(waitUntil([&] { return cm().recvMessage(handle, 0, TQPMessageType_Post, post) == 0; }));
    EXPECT_EQ(payloadOf(post), "after");
}

TEST_F(HeartbeatLoopbackTest, CapturedExchangeMatchesTheHeadTablesByteForByte)
{
    const std::string json = R"({"Version":"1.0","Cmd":"get_login_key","Data":{}})";
    unsigned cseq = 0;
    ASSERT_EQ(cm().getNextCSeq(handle, cseq), 0);
    ASSERT_EQ(cm().sendMessage(handle, 0, commandMessage(TQPMessageType_Request, cseq, json)), 0);

    Bytes request = raw.recvMessage();
    checkDataHead(request, TQPMessageType_Request, TQPSessionCtrlType_None, cseq, 0, json.size());
    EXPECT_EQ(std::string(request.begin() + 22, request.end()), json);

    // The reply built by hand, from the tables alone.
    const std::string reply = R"({"Code":0,"Data":{"Key":"abc"}})";
    Bytes response{0xAF, 0xAF, 0x00, 0x02, 0x00, static_cast<unsigned char>(cseq >> 8),
                   static_cast<unsigned char>(cseq & 0xFF), 0, 0, 0, 0, 0, 0, 0,
                   static_cast<unsigned char>(reply.size()), 0, 0, 0, 0, 0, 0, 0x23};
    response[20] = tqptest::crc8(response.data(), 20);
    tqptest::append(response, reply);
    raw.send(response);
    TQPMessage taken;
    ASSERT_TRUE(waitUntil([&] { return cm().recvMessage(handle, 0, TQPMessageType_Response, cseq, taken) == 0; }));
    EXPECT_EQ(payloadOf(taken), reply);

    // A session's id travels big-endian in bytes 7 to 10.
    long session = 0;
    ASSERT_EQ(cm().newSession(handle, session, false), 0);
    ASSERT_EQ(cm().getNextCSeq(handle, cseq), 0);
    ASSERT_EQ(cm().sendMessage(handle, session,
                               commandMessage(TQPMessageType_Request, cseq, "{}", 0, TQPSessionCtrlType_Open)),
              0);
    Bytes open = raw.recvMessage();
    checkDataHead(open, TQPMessageType_Request, TQPSessionCtrlType_Open, cseq, 0, 2);
    Bytes opened = tqptest::toWire(commandMessage(TQPMessageType_Response, cseq, "{}", 0x01020304,
                                                  TQPSessionCtrlType_Open));
    raw.send(opened);
    ASSERT_TRUE(waitUntil([&] {
        unsigned id = 0;
        return cm().getSessionID(handle, session, id) == 0 && id == 0x01020304u;
    }));
    ASSERT_EQ(cm().getNextCSeq(handle, cseq), 0);
    ASSERT_EQ(cm().sendMessage(handle, session,
                               commandMessage(TQPMessageType_Request, cseq, "[]", 0x01020304, TQPSessionCtrlType_Within)),
              0);
    Bytes inside = raw.recvMessage();
    checkDataHead(inside, TQPMessageType_Request, TQPSessionCtrlType_Within, cseq, 0x01020304u, 2);
    EXPECT_EQ(inside[7], 0x01);
    EXPECT_EQ(inside[8], 0x02);
    EXPECT_EQ(inside[9], 0x03);
    EXPECT_EQ(inside[10], 0x04);
}

TEST_F(HeartbeatLoopbackTest, SilentSessionIsClosedWhileTheConnectionLivesOn)
{
    long opened = 0, fresh = 0;
    ASSERT_EQ(cm().newSession(handle, opened, false), 0);
    ASSERT_EQ(cm().newSession(handle, fresh, false), 0);
    unsigned cseq = 0;
    cm().getNextCSeq(handle, cseq);
    ASSERT_EQ(cm().sendMessage(handle, opened, commandMessage(TQPMessageType_Request, cseq, "{}", 0, 1)), 0);
    raw.recvMessage();
    feed(tqptest::toWire(commandMessage(TQPMessageType_Response, cseq, "{}", 9, TQPSessionCtrlType_Open)));

    // Every tick the peer answers the default session only.
    bool sawSessionRequest = false;
    for (int round = 0; round < 6; ++round) {
        tick(21);
        for (;;) {
            Bytes m = raw.recvMessage(300);
            if (m.empty())
                break;
            if (m[3] != TQPMessageType_Request)
                continue;
            if (beU32(m, 7) == 9)
                sawSessionRequest = true;
            else
                feed(heartbeat(TQPMessageType_Response, beU16(m, 5), 0));
        }
    }
    EXPECT_TRUE(sawSessionRequest);
    EXPECT_EQ(state(), TQPConnection::TQPConnectionState_Normal);
    EXPECT_EQ(harness.listener().count(handle, TQPEventType_Session_Close), 1u);
    for (const auto& e : harness.listener().events())
        if (e.eventType == TQPEventType_Session_Close)
            EXPECT_EQ(e.session, opened);
    // The new session, never opened, is not timed out; the closed one goes
    // at the next clean-up.
    cm().clearClosedSession();
    unsigned id = 0;
    EXPECT_EQ(cm().getSessionID(handle, opened, id), -4);
    EXPECT_EQ(cm().getSessionID(handle, fresh, id), 0);
}
