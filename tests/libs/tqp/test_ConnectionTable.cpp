// The connection table, the command manager's rounds and the connection's
// own bookkeeping, on a stand-in socket that records what is written.
#include "TQPCommandManager.h"

#include "LogCapture.h"
#include "System.h"
#include "TQPMessageParser.h"
#include "TQPSocketManager.h"
#include "test_LoopbackSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tqploop;

namespace {

class FakeSocket : public TQPSocketInterface
{
public:
    int canSend() override { return 0; }
    int send(const char* data, int length) override
    {
        if (refuse)
            return -1;
        writes.emplace_back(data, data + length);
        return 0;
    }
    int sendMedia(const char* data, int length) override { return send(data, length); }
    int sendMedia(const char* head, int headLength, const char* frame, int frameLength) override
    {
        if (refuse)
            return -1;
        Bytes all(head, head + headLength);
        all.insert(all.end(), frame, frame + frameLength);
        writes.push_back(all);
        return 0;
    }
    std::string getSocketName() override { return "fake"; }
    void setSocketName(std::string&) override {}
    TQPSocketWorkMode getSocketWorkMode() override { return TQPSocketWorkMode_Client; }
    int getSocketState() override { return 0; }
    TQPSocketNetWorkInfo getNetWorkInfo() override
    {
        TQPSocketNetWorkInfo info;
        info.socketState = 0;
        info.localIP = "127.0.0.1";
        info.localPort = 40000;
        info.remoteIP = "127.0.0.2";
        info.remotePort = 10086;
        return info;
    }
    bool getSocketUsingSSL() override { return ssl; }

    // The messages written, parsed back.
    std::vector<TQPMessage> sent() const
    {
        std::vector<TQPMessage> out;
        for (const auto& w : writes) {
            TQPMessage msg;
            unsigned consumed = 0;
            Bytes copy = w;
            if (TQPMessageParser::parse(reinterpret_cast<char*>(copy.data()), static_cast<unsigned>(copy.size()), msg,
                                        consumed) == 0)
                out.push_back(msg);
        }
        return out;
    }

    std::vector<Bytes> writes;
    bool refuse = false;
    bool ssl = false;
};

class ConnectionTableTest : public ::testing::Test
{
protected:
    ConnectionTableTest()
    {
        manager.setEventListener(&listener);
        manager.setLocalUID("CU_0123456789AB");
    }

    long adopt(FakeSocket& socket)
    {
        long handle = 0;
        EXPECT_EQ(manager.addTQPConnection(&socket, 2048, 262144, handle), 0);
        return handle;
    }

    // Delivers bytes as the socket layer would.
    int deliver(FakeSocket& socket, Bytes bytes)
    {
        TQPSocketData data;
        data.socket = &socket;
        data.data = reinterpret_cast<char*>(bytes.data());
        data.dataLength = static_cast<int>(bytes.size());
        return manager.handleSocketEvent(TQPSocketEvent_DataReceived, &data);
    }

    RecordingListener listener;
    TQPCommandManager manager;
};

} // namespace

TEST_F(ConnectionTableTest, HandlesNameSlotsAndGoStaleWhenTheSlotIsFreed)
{
    FakeSocket socket;
    long handle = adopt(socket);
    EXPECT_GE(handle, 10000000);
    EXPECT_LE(handle, 99900999);
    EXPECT_EQ(handle % 100000, 0);
    EXPECT_TRUE(manager.isConnectionExist(handle));
    std::string ip;
    int port = 0;
    EXPECT_EQ(manager.getSocketNetWorkInfo(handle, ip, port), 0);
    EXPECT_EQ(ip, "127.0.0.2");
    EXPECT_EQ(port, 10086);

    TQPConnection::TQPConnectionState state;
    EXPECT_EQ(manager.getConnectionState(10000000 + 100000 * 5 + 1000, state), -1);  // slot 1000
    EXPECT_EQ(manager.getConnectionState(handle + 1, state), -4);                   // empty slot 1
    EXPECT_EQ(manager.getConnectionState(handle + (handle < 99000000 ? 100000 : -100000), state), -1);

    manager.delTQPConnection(handle);
    EXPECT_FALSE(manager.isConnectionExist(handle));
    EXPECT_EQ(manager.getConnectionState(handle, state), -4);
}

TEST_F(ConnectionTableTest, AdoptingASocketTwiceGivesTheFirstHandle)
{
    FakeSocket socket;
    long first = adopt(socket);
    long again = 0;
    EXPECT_EQ(manager.addTQPConnection(&socket, 2048, 262144, again), -11);
    EXPECT_EQ(again, first);
    EXPECT_EQ(manager.addTQPConnection(nullptr, 2048, 262144, again), -4);
}

TEST_F(ConnectionTableTest, ThousandAndFirstAdoptionFailsWithoutEvents)
{
    std::vector<std::unique_ptr<FakeSocket>> sockets;
    for (int i = 0; i < ITQPConnectionManager::CONNECTION_SLOTS; ++i) {
        sockets.push_back(std::make_unique<FakeSocket>());
        adopt(*sockets.back());
    }
    FakeSocket extra;
    long handle = 0;
    EXPECT_EQ(manager.addTQPConnection(&extra, 2048, 262144, handle), -6);
    EXPECT_TRUE(listener.events().empty());
    EXPECT_EQ(TQPConnection::counter.load(), ITQPConnectionManager::CONNECTION_SLOTS);
    manager.unInit();
    EXPECT_EQ(TQPConnection::counter.load(), 0);
}

TEST_F(ConnectionTableTest, SetUpRefusesBadArgumentsAndOversizedBuffers)
{
    FakeSocket socket;
    long handle = 0;
    EXPECT_EQ(manager.addTQPConnection(&socket, 0, 262144, handle), -1);
    EXPECT_EQ(manager.addTQPConnection(&socket, 10485761, 262144, handle), -5);
    EXPECT_TRUE(listener.events().empty());
    socket.ssl = true;
    handle = adopt(socket);
    manager.delAllTQPConnectionByType(TQPConnection::TQPConnectionType_TCP);
    EXPECT_TRUE(manager.isConnectionExist(handle));
    manager.delAllTQPConnectionByType(TQPConnection::TQPConnectionType_SSL);
    EXPECT_FALSE(manager.isConnectionExist(handle));
}

TEST_F(ConnectionTableTest, CSeqRunsFromOneToTheTopAndStartsAgainAtOne)
{
    FakeSocket socket;
    long handle = adopt(socket);
    unsigned cseq = 0;
    for (unsigned expected = 1; expected <= 65535; ++expected) {
        manager.getNextCSeq(handle, cseq);
        ASSERT_EQ(cseq, expected);
    }
    manager.getNextCSeq(handle, cseq);
    EXPECT_EQ(cseq, 1u);
}

TEST_F(ConnectionTableTest, SessionTableHoldsFourHundredAndRefusesStaleHandles)
{
    FakeSocket socket;
    long handle = adopt(socket);
    std::vector<long> sessions;
    for (int i = 0; i < TQPConnection::SESSION_SLOTS; ++i) {
        long session = 0;
        ASSERT_EQ(manager.newSession(handle, session, false), 0);
        EXPECT_EQ(session % 100000, i);
        sessions.push_back(session);
    }
    kestrow::test::LogCapture log({"TQP"});
    long session = 0;
    EXPECT_EQ(manager.newSession(handle, session, false), -6);
    EXPECT_TRUE(log.contains("TQP", "TQPConnection:: New Session failed, queue is max"));

    unsigned id = 0;
    EXPECT_EQ(manager.getSessionID(handle, 10000000 + 400, id), -1);
    manager.delSession(handle, sessions[3]);
    EXPECT_EQ(listener.count(handle, TQPEventType_Session_Close), 1u);
    manager.clearClosedSession();
    EXPECT_EQ(manager.getSessionID(handle, sessions[3], id), -4);
    ASSERT_EQ(manager.newSession(handle, session, false), 0);
    EXPECT_EQ(session % 100000, 3);
    if (session != sessions[3])
        EXPECT_EQ(manager.getSessionID(handle, sessions[3], id), -1);
}

TEST_F(ConnectionTableTest, RepliesAndPostsToAnUnknownSessionAreStillSentRequestsAreNot)
{
    FakeSocket socket;
    long handle = adopt(socket);
    long unknown = 10000000 + 7;
    EXPECT_EQ(manager.sendMessage(handle, unknown, commandMessage(TQPMessageType_Response, 1, "r")), 0);
    EXPECT_EQ(manager.sendMessage(handle, unknown, commandMessage(TQPMessageType_Post, 2, "p")), 0);
    EXPECT_EQ(manager.sendMessage(handle, unknown, commandMessage(TQPMessageType_Request, 3, "q")), -1);
    EXPECT_EQ(manager.sendMessage(handle, 0, commandMessage(0, 4, "?")), -1);
    EXPECT_EQ(manager.sendMessage(handle, 0, commandMessage(6, 5, "?")), -1);
    EXPECT_EQ(socket.sent().size(), 2u);
    socket.refuse = true;
    EXPECT_EQ(manager.sendMessage(handle, 0, commandMessage(TQPMessageType_Post, 6, "p")), -1);
}

TEST_F(ConnectionTableTest, LargeMessageGetsAOneShotBuffer)
{
    FakeSocket socket;
    long handle = adopt(socket);  // 2048-byte send buffer
    kestrow::test::LogCapture log({"TQP"});
    EXPECT_EQ(manager.sendMessage(handle, 0, commandMessage(TQPMessageType_Post, 1, std::string(1000, 'a'))), 0);
    EXPECT_FALSE(log.contains("TQP", "checkSendBuf success"));
    EXPECT_EQ(manager.sendMessage(handle, 0, commandMessage(TQPMessageType_Post, 2, std::string(1500, 'b'))), 0);
    EXPECT_TRUE(log.contains("TQP", "nNewBufSize = 3786"));
    EXPECT_EQ(manager.sendMessage(handle, 0, commandMessage(TQPMessageType_Post, 3, std::string(6989483, 'c'))), 0);
    EXPECT_EQ(manager.sendMessage(handle, 0, commandMessage(TQPMessageType_Post, 4, std::string(6989484, 'd'))), -5);
    ASSERT_EQ(socket.sent().size(), 3u);
    EXPECT_EQ(payloadOf(socket.sent()[1]), std::string(1500, 'b'));
}

TEST_F(ConnectionTableTest, TearDownClosesEverySessionThenTheConnection)
{
    FakeSocket socket;
    long handle = adopt(socket);
    for (int i = 0; i < 3; ++i) {
        long session = 0;
        manager.newSession(handle, session, false);
    }
    manager.delTQPConnection(handle);
    auto events = listener.events();
    ASSERT_EQ(events.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(events[i].eventType, TQPEventType_Session_Close);
    EXPECT_EQ(events[3].eventType, TQPEventType_Connection_close);
    EXPECT_EQ(events[3].session, 0);
}

TEST_F(ConnectionTableTest, SocketEventsReachTheConnectionThatHoldsTheSocket)
{
    FakeSocket socket, stranger;
    long handle = adopt(socket);
    TQPSocketData data;
    data.socket = &socket;
    EXPECT_EQ(manager.handleSocketEvent(TQPSocketEvent_WriteFinished, &data), 0);
    data.socket = &stranger;
    EXPECT_EQ(manager.handleSocketEvent(TQPSocketEvent_WriteFinished, &data), -3);
    EXPECT_EQ(manager.handleSocketEvent(TQPSocketEvent_WriteFinished, nullptr), -4);
    data.socket = nullptr;
    EXPECT_EQ(manager.handleSocketEvent(TQPSocketEvent_WriteFinished, &data), -4);

    // A read of nothing drops the connection at once.
    data.socket = &socket;
    EXPECT_EQ(manager.handleSocketEvent(TQPSocketEvent_DataReceived, &data), 0);
    EXPECT_FALSE(manager.isConnectionExist(handle));
}

TEST_F(ConnectionTableTest, OpenRequestsGetTheNextSessionIdOfTheUnitKind)
{
    for (const std::string uid : {"CU_0123456789AB", "CMU_0123456789A"}) {
        RecordingListener events;
        TQPCommandManager table;
        table.setEventListener(&events);
        table.setLocalUID(uid);
        FakeSocket socket;
        long handle = 0;
        ASSERT_EQ(table.addTQPConnection(&socket, 2048, 262144, handle), 0);
        TQPSocketData data;
        data.socket = &socket;
        for (unsigned cseq : {1u, 2u}) {
            Bytes bytes = tqptest::toWire(commandMessage(TQPMessageType_Request, cseq, "open", 0, TQPSessionCtrlType_Open));
            data.data = reinterpret_cast<char*>(bytes.data());
            data.dataLength = static_cast<int>(bytes.size());
            ASSERT_EQ(table.handleSocketEvent(TQPSocketEvent_DataReceived, &data), 0);
        }
        auto arrived = events.events();
        ASSERT_EQ(arrived.size(), 2u);
        unsigned base = uid.rfind("CMU", 0) == 0 ? 80000000u : 0u;
        for (unsigned i = 0; i < 2; ++i) {
            TQPMessage open;
            ASSERT_EQ(table.recvMessage(handle, arrived[i].session, TQPMessageType_Request, open), 0);
            EXPECT_EQ(open.getTQPMessageHead().getTQPDataHead().getSessionID(), base + 1 + i) << uid;
        }
    }
}

TEST_F(ConnectionTableTest, RoutedRequestReachesTheReceiveQueueOnTheNextRound)
{
    FakeSocket socket;
    long handle = adopt(socket);
    tqptest::MsgDesc desc;
    desc.type = TQPMessageType_Request;
    desc.ctrl = 0;
    desc.payload = "routed";
    desc.route = true;
    desc.routes = {TQPRouteInfo("CMU_000000000001", 1)};
    ASSERT_EQ(deliver(socket, tqptest::toWire(desc)), 0);
    EXPECT_TRUE(listener.events().empty());
    TQPMessage msg;
    EXPECT_EQ(manager.recvMessage(handle, 0, TQPMessageType_Request, msg), -7);
    manager.route();
    ASSERT_EQ(manager.recvMessage(handle, 0, TQPMessageType_Request, msg), 0);
    EXPECT_EQ(payloadOf(msg), "routed");
    EXPECT_EQ(listener.count(handle, TQPEventType_Message_Arrived, TQPMessageType_Request), 1u);
}

TEST_F(ConnectionTableTest, HeartbeatsOnlyForConnectionsInService)
{
    FakeSocket working, reconnecting;
    long a = adopt(working);
    long b = adopt(reconnecting);
    manager.updateConnectionNetState(b, nullptr, TQPConnection::TQPConnectionNetCtrl_Connected);
    System::advanceClockForTesting(21);
    manager.heartbeat();
    EXPECT_EQ(working.sent().size(), 1u);
    EXPECT_TRUE(reconnecting.writes.empty());
    // A failed heartbeat is retried on the next check.
    working.refuse = true;
    System::advanceClockForTesting(21);
    manager.heartbeat();
    working.refuse = false;
    System::advanceClockForTesting(2);
    manager.heartbeat();
    ASSERT_EQ(working.sent().size(), 2u);
    // Consecutive CSeqs, one counter for heartbeats and requests alike.
    unsigned next = 0;
    manager.getNextCSeq(a, next);
    EXPECT_EQ(next, working.sent()[1].getTQPMessageHead().getTQPDataHead().getCSeq() + 1);
}

TEST_F(ConnectionTableTest, PostToAnEmptyListFailsAndAnEmptyBatchSucceeds)
{
    kestrow::test::LogCapture log({"TQP"});
    EXPECT_EQ(manager.postMessage(std::vector<long>{}, commandMessage(TQPMessageType_Post, 1, "x")), -4007);
    EXPECT_TRUE(log.contains("TQP", "ITQPConnectionManager::postMessage failed, socket send failed"));
    log.clear();
    EXPECT_EQ(manager.postMessage(TQPNetworkUnitType_CU, std::vector<TQPMessage>{}), 0);
    EXPECT_TRUE(log.texts("TQP").empty());
    FakeSocket socket;
    adopt(socket);
    std::vector<TQPMessage> batch{commandMessage(TQPMessageType_Post, 0, "1"), commandMessage(TQPMessageType_Post, 0, "2")};
    EXPECT_EQ(manager.postMessage(TQPNetworkUnitType_CMU, batch), -4007);  // this table's unit is a CU
    EXPECT_EQ(manager.postMessage(static_cast<TQPNetworkUnitType>(0), batch), 0);
    ASSERT_EQ(socket.sent().size(), 2u);
    EXPECT_EQ(socket.sent()[1].getTQPMessageHead().getTQPDataHead().getCSeq(),
              socket.sent()[0].getTQPMessageHead().getTQPDataHead().getCSeq() + 1);
}

TEST_F(ConnectionTableTest, WorkerRunsRoundsUntilUnInit)
{
    manager.setLocalUID("");
    EXPECT_EQ(manager.init(), -2);  // no unit type in an empty UID: no worker
    EXPECT_FALSE(manager.isRunning());
    // The worker's loop watchdog must not mistake the clock moves of earlier
    // tests in this process for a stuck loop: wait for a fresh stamp.
    ASSERT_TRUE(waitUntil([] {
        unsigned stamp = TQPSocketManager::getUvCbCheckTime();
        return stamp == 0 || static_cast<unsigned>(System::getSecondCount()) - stamp < 100;
    }, 15000));
    manager.setLocalUID("CU_0123456789AB");
    ASSERT_EQ(manager.init(), 0);
    FakeSocket socket;
    long handle = adopt(socket);
    tqptest::MsgDesc desc;
    desc.type = TQPMessageType_Request;
    desc.ctrl = 0;
    desc.payload = "by the worker";
    desc.route = true;
    desc.routes = {TQPRouteInfo("CMU_000000000001", 1)};
    deliver(socket, tqptest::toWire(desc));
    // Parked in the route queue, moved on by one of the worker's rounds.
    EXPECT_TRUE(waitUntil([&] {
        return listener.count(handle, TQPEventType_Message_Arrived, TQPMessageType_Request) == 1;
    }));
    EXPECT_TRUE(manager.isRunning());
    manager.unInit();
    EXPECT_FALSE(manager.isRunning());
    EXPECT_FALSE(manager.isConnectionExist(handle));
}
