// The libuv socket and its manager over real loopback sockets.
#include "test_LoopbackSupport.h"

#include "LogCapture.h"
#include "System.h"
#include "TQPSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace tqploop;

namespace {

class TcpSocketTest : public ::testing::Test
{
protected:
    void SetUp() override { harness.setAdopt(false); }
    LoopHarness harness;
};

// Blocks the loop thread inside the next data event until released, so that
// a test can queue writes while nothing drains them.
class LoopBlocker
{
public:
    explicit LoopBlocker(LoopHarness& harness) : m_harness(harness)
    {
        m_harness.setHook([this](TQPSocketEventType type, TQPSocketData*) {
            if (type != TQPSocketEvent_DataReceived || m_used.exchange(true))
                return;
            m_blocked.set_value();
            m_release.get_future().wait();
        });
    }
    ~LoopBlocker()
    {
        release();
        m_harness.setHook(nullptr);
    }
    void waitBlocked() { m_blocked.get_future().wait(); }
    void release()
    {
        if (!m_released.exchange(true))
            m_release.set_value();
    }

private:
    LoopHarness& m_harness;
    std::atomic<bool> m_used{false};
    std::atomic<bool> m_released{false};
    std::promise<void> m_blocked;
    std::promise<void> m_release;
};

} // namespace

TEST_F(TcpSocketTest, ServerSocketListensAcceptsReadsAndWrites)
{
    int port = 0;
    TQPSocketInterface* server = harness.listen(port);
    ASSERT_GT(port, 0);
    EXPECT_EQ(server->getSocketState(), TQPSocketState_Listening);
    EXPECT_EQ(server->getSocketWorkMode(), TQPSocketInterface::TQPSocketWorkMode_Server);

    RawConn raw = RawConn::connectTo(port);
    ASSERT_TRUE(raw.valid());
    TQPSocketInterface* peer = harness.acceptedPeer(0);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->getSocketName(), "tmpSocket");
    EXPECT_EQ(peer->getSocketWorkMode(), TQPSocketInterface::TQPSocketWorkMode_Client);
    EXPECT_EQ(peer->getSocketState(), TQPSocketState_Open);
    EXPECT_TRUE(TQPSocketManager::getInstace().FindSocket(peer));
    TQPSocketNetWorkInfo info = peer->getNetWorkInfo();
    EXPECT_EQ(info.localIP, "127.0.0.1");
    EXPECT_EQ(info.localPort, port);
    EXPECT_EQ(info.remoteIP, "127.0.0.1");

    raw.send(std::string("hello over tcp"));
    ASSERT_TRUE(waitUntil([&] { return harness.received(peer) == "hello over tcp"; }));

    ASSERT_EQ(peer->send("answer", 6), 0);
    Bytes back = raw.recvExact(6);
    EXPECT_EQ(std::string(back.begin(), back.end()), "answer");
    EXPECT_TRUE(harness.waitEvent(peer, TQPSocketEvent_WriteFinished));

    raw.close();
    EXPECT_TRUE(harness.waitEvent(peer, TQPSocketEvent_Closed));
    EXPECT_EQ(peer->getSocketState(), TQPSocketState_Closed);
    EXPECT_EQ(peer->send("late", 4), -1);
}

TEST_F(TcpSocketTest, ClientSocketConnectsAndIsDestroyedOnce)
{
    RawListener listener;
    TQPSocketInterface* client = harness.connect("127.0.0.1", listener.port());
    // Returned before any connect was attempted; the outcome is an event.
    ASSERT_NE(client, nullptr);
    RawConn raw = listener.accept();
    ASSERT_TRUE(raw.valid());
    ASSERT_TRUE(harness.waitEvent(client, TQPSocketEvent_Connected));
    EXPECT_EQ(client->getSocketState(), TQPSocketState_Open);
    EXPECT_EQ(client->getNetWorkInfo().remotePort, listener.port());

    kestrow::test::LogCapture log({"TQP"});
    EXPECT_EQ(TQPSocketManageHelper::destorySocket(client), 0);
    EXPECT_EQ(TQPSocketManageHelper::destorySocket(client), -1);
    EXPECT_TRUE(log.contains("TQP", "p_objSocket not found"));
    EXPECT_EQ(TQPSocketManageHelper::destorySocket(nullptr), -1);
    // A local close raises no event, and the peer sees the stream end.
    EXPECT_TRUE(raw.waitClosedByPeer());
    EXPECT_EQ(harness.eventCount(client, TQPSocketEvent_Closed), 0u);
}

TEST_F(TcpSocketTest, HostNameIsResolvedBeforeConnecting)
{
    RawListener listener;
    kestrow::test::LogCapture log({"TQP"});
    TQPSocketInterface* client = harness.connect("localhost", listener.port());
    RawConn raw = listener.accept();
    ASSERT_TRUE(raw.valid());
    ASSERT_TRUE(harness.waitEvent(client, TQPSocketEvent_Connected));
    EXPECT_EQ(client->getNetWorkInfo().remoteIP, "127.0.0.1");
    EXPECT_TRUE(log.contains("TQP", "DDNS : localhost --> 127.0.0.1"));
}

TEST_F(TcpSocketTest, RefusedConnectRaisesFailed)
{
    int port;
    {
        RawListener closedAgain;
        port = closedAgain.port();
    }
    TQPSocketInterface* client = harness.connect("127.0.0.1", port);
    ASSERT_TRUE(harness.waitEvent(client, TQPSocketEvent_Failed));
    EXPECT_EQ(client->getSocketState(), TQPSocketState_Failed);
    EXPECT_EQ(client->send("x", 1), -1);
}

TEST_F(TcpSocketTest, ShortDottedAddressIsRefusedWithoutEvent)
{
    kestrow::test::LogCapture log({"TQP"});
    TQPSocketInterface* client = harness.connect("127.1.1", 9);
    ASSERT_TRUE(waitUntil([&] { return log.contains("TQP", "TQPSocket::connect uv_ip4_addr(127.1.1:9)"); }));
    // The failure was handled on the loop before this later event.
    int port = 0;
    harness.listen(port);
    for (const auto& e : harness.socketEvents())
        EXPECT_NE(e.socket, client);
    EXPECT_EQ(client->getSocketState(), TQPSocketState_Closed);
}

TEST_F(TcpSocketTest, RefusesEmptyWritesSilently)
{
    RawListener listener;
    TQPSocketInterface* client = harness.connect("127.0.0.1", listener.port());
    RawConn raw = listener.accept();
    ASSERT_TRUE(harness.waitEvent(client, TQPSocketEvent_Connected));
    kestrow::test::LogCapture log({"TQP"});
    EXPECT_EQ(client->send("x", 0), -1);
    EXPECT_EQ(client->send(nullptr, 3), -1);
    EXPECT_TRUE(log.texts("TQP").empty());
}

TEST_F(TcpSocketTest, FullWriteRingRefusesUntilASlotCompletes)
{
    RawListener listener;
    TQPSocketInterface* client = harness.connect("127.0.0.1", listener.port());
    RawConn raw = listener.accept();
    ASSERT_TRUE(harness.waitEvent(client, TQPSocketEvent_Connected));

    LoopBlocker blocker(harness);
    raw.send(std::string("x"));
    blocker.waitBlocked();

    // 251 slots hold at most 250 waiting writes.
    for (int i = 0; i < TQPSocket::MANAGED_WRITE_SLOTS - 1; ++i)
        ASSERT_EQ(client->send("abcd", 4), 0) << i;
    kestrow::test::LogCapture log({"TQP"});
    EXPECT_EQ(client->send("abcd", 4), -1);
    EXPECT_TRUE(log.contains("TQP", "tryWrite Message failed, no more bufferArray left"));

    blocker.release();
    Bytes all = raw.recvExact(4 * (TQPSocket::MANAGED_WRITE_SLOTS - 1));
    EXPECT_EQ(all.size(), 4u * (TQPSocket::MANAGED_WRITE_SLOTS - 1));
    ASSERT_TRUE(harness.waitEvent(client, TQPSocketEvent_WriteFinished, TQPSocket::MANAGED_WRITE_SLOTS - 1));
    EXPECT_EQ(client->send("abcd", 4), 0);
}

TEST_F(TcpSocketTest, OneMediaWriteAtATimeAndHeadsTravelWithTheirFrame)
{
    RawListener listener;
    TQPSocketInterface* client = harness.connect("127.0.0.1", listener.port());
    RawConn raw = listener.accept();
    ASSERT_TRUE(harness.waitEvent(client, TQPSocketEvent_Connected));

    static const char frame[] = "FRAME-BYTES";
    {
        LoopBlocker blocker(harness);
        raw.send(std::string("x"));
        blocker.waitBlocked();
        EXPECT_EQ(client->canSend(), 0);
        ASSERT_EQ(client->sendMedia("HEAD", 4, frame, 11), 0);
        EXPECT_EQ(client->canSend(), -1);
        kestrow::test::LogCapture log({"TQP"});
        EXPECT_EQ(client->sendMedia("HEAD", 4, frame, 11), -1);
        EXPECT_EQ(client->sendMedia(frame, 11), -1);
        EXPECT_TRUE(log.texts("TQP").empty());
    }
    Bytes got = raw.recvExact(15);
    EXPECT_EQ(std::string(got.begin(), got.end()), "HEADFRAME-BYTES");
    ASSERT_TRUE(waitUntil([&] { return client->canSend() == 0; }));
    EXPECT_EQ(client->sendMedia(frame, 11), 0);
    got = raw.recvExact(11);
    EXPECT_EQ(std::string(got.begin(), got.end()), "FRAME-BYTES");
}

TEST_F(TcpSocketTest, WritesLeaveInTheOrderTheyWereQueuedFromManyThreads)
{
    int port = 0;
    harness.listen(port);
    RawConn raw = RawConn::connectTo(port);
    TQPSocketInterface* peer = harness.acceptedPeer(0);
    ASSERT_NE(peer, nullptr);

    // Each thread writes its own numbered records; per thread the order must hold.
    const int threads = 4, perThread = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                char record[3] = {static_cast<char>('A' + t), static_cast<char>(i / 256), static_cast<char>(i % 256)};
                while (peer->send(record, 3) != 0)
                    std::this_thread::yield();
            }
        });
    for (auto& w : writers)
        w.join();
    Bytes all = raw.recvExact(3 * threads * perThread);
    ASSERT_EQ(all.size(), size_t(3 * threads * perThread));
    std::vector<int> next(threads, 0);
    for (size_t i = 0; i < all.size(); i += 3) {
        int t = all[i] - 'A';
        ASSERT_GE(t, 0);
        ASSERT_LT(t, threads);
        EXPECT_EQ(all[i + 1] * 256 + all[i + 2], next[t]++);
    }
}

TEST_F(TcpSocketTest, ExceptionInTheEventCallbackDoesNotStopTheLoop)
{
    int port = 0;
    harness.listen(port);
    harness.setHook([](TQPSocketEventType type, TQPSocketData*) {
        if (type == TQPSocketEvent_DataReceived)
            throw std::runtime_error("listener bug");
    });
    RawConn raw = RawConn::connectTo(port);
    TQPSocketInterface* peer = harness.acceptedPeer(0);
    kestrow::test::LogCapture log({"TQP"});
    raw.send(std::string("boom"));
    ASSERT_TRUE(waitUntil([&] { return log.contains("TQP", "listener bug"); }));
    harness.setHook(nullptr);
    // The same loop still serves the socket.
    raw.send(std::string("after"));
    ASSERT_TRUE(waitUntil([&] { return harness.received(peer).find("after") != std::string::npos; }));
    ASSERT_EQ(peer->send("ok", 2), 0);
    Bytes back = raw.recvExact(2);
    EXPECT_EQ(std::string(back.begin(), back.end()), "ok");
}

TEST_F(TcpSocketTest, StateCheckStampsTheLoopsSignOfLife)
{
    // The first check runs as soon as the loop starts.
    ASSERT_TRUE(waitUntil([] { return TQPSocketManager::getUvCbCheckTime() != 0; }));
}

TEST_F(TcpSocketTest, StartAfterStopBringsTheSignOfLifeBack)
{
    // A stopped manager owes no sign of life; a new start must give it again,
    // or the command manager's watchdog would take the loop for dead.
    ASSERT_TRUE(waitUntil([] { return TQPSocketManager::getUvCbCheckTime() != 0; }));
    TQPSocketManageHelper::stopTQPSocketManage();
    ASSERT_TRUE(waitUntil([] { return TQPSocketManager::getUvCbCheckTime() == 0; }));
    System::advanceClockForTesting(300);
    const unsigned restartedAt = static_cast<unsigned>(System::getSecondCount());
    TQPSocketManageHelper::startTQPSocketManage(&LoopHarness::route);
    ASSERT_TRUE(waitUntil([&] { return TQPSocketManager::getUvCbCheckTime() >= restartedAt; }));
}
