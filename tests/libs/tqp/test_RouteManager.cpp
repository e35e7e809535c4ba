// Forwarding of stream-session requests to server units and of their
// responses back the way they came, on stand-in sockets.
#include "TQPRouteManager.h"

#include "LogCapture.h"
#include "TQPCommandManager.h"
#include "TQPMessageParser.h"
#include "TQPSlb.h"
#include "TQPTestStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

using tqptest::Bytes;

namespace {

class PortSocket : public TQPSocketInterface
{
public:
    PortSocket(int localPort, int remotePort) : m_local(localPort), m_remote(remotePort) {}
    int canSend() override { return 0; }
    int send(const char* data, int length) override
    {
        writes.emplace_back(data, data + length);
        return 0;
    }
    int sendMedia(const char* data, int length) override { return send(data, length); }
    int sendMedia(const char* head, int headLength, const char*, int) override { return send(head, headLength); }
    std::string getSocketName() override { return "route-test"; }
    void setSocketName(std::string&) override {}
    TQPSocketWorkMode getSocketWorkMode() override { return TQPSocketWorkMode_Server; }
    int getSocketState() override { return 0; }
    TQPSocketNetWorkInfo getNetWorkInfo() override
    {
        TQPSocketNetWorkInfo info;
        info.socketState = 0;
        info.localIP = "127.0.0.1";
        info.localPort = m_local;
        info.remoteIP = "127.0.0.1";
        info.remotePort = m_remote;
        return info;
    }
    bool getSocketUsingSSL() override { return false; }

    // Each write parsed back into a message, with the raw Len kept aside.
    std::vector<TQPMessage> sent(std::vector<unsigned>* wireLens = nullptr) const
    {
        std::vector<TQPMessage> out;
        for (const auto& w : writes) {
            Bytes copy = w;
            TQPMessage msg;
            unsigned consumed = 0;
            if (TQPMessageParser::parse(reinterpret_cast<char*>(copy.data()), static_cast<unsigned>(copy.size()), msg,
                                        consumed) == 0) {
                if (wireLens)
                    wireLens->push_back(unsigned(copy[11]) << 24 | unsigned(copy[12]) << 16 | unsigned(copy[13]) << 8 | copy[14]);
                out.push_back(std::move(msg));
            }
        }
        return out;
    }
    std::vector<Bytes> writes;

private:
    int m_local;
    int m_remote;
};

class QuietListener : public ITQPConnectionEventListener
{
public:
    int hanldeEvent(long, long, const TQPMessageType&, TQPConnectionEventType, unsigned long) override { return 0; }
    int handleMedia(long, long, const TQPMessage&, int) override { return 0; }
    int handlePost(long, long, const TQPMessage&) override { return 0; }
};

const std::string CMU = "CMU_000000000001";
const std::string CU = "CU_0000000000001";
const std::string DOZ1 = "DOZ_000000000001";
const std::string DOZ2 = "DOZ_000000000002";

class RouteManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.setLocalUID(CMU);
        manager.setEventListener(&listener);
        ASSERT_EQ(0, route.init(TQPNetworkUnitType_CMU, CMU, &manager));
    }
    void TearDown() override
    {
        route.unInit();
        manager.unInit();
    }

    long connect(int localPort, int remotePort, PortSocket*& socket)
    {
        sockets.push_back(std::make_unique<PortSocket>(localPort, remotePort));
        socket = sockets.back().get();
        long handle = 0;
        EXPECT_EQ(0, manager.addTQPConnection(socket, 65536, 65536, handle));
        return handle;
    }

    static TQPMessage routed(unsigned char type, unsigned char routeType, std::vector<TQPRouteInfo> routes,
                             const std::string& payload = "{\"Cmd\":\"live_open\"}",
                             const std::string& device = "CHANNEL-0001", unsigned char ctrl = 0)
    {
        tqptest::MsgDesc d;
        d.type = type;
        d.ctrl = ctrl;
        d.cseq = 7;
        d.payload = payload;
        d.route = true;
        d.routes = std::move(routes);
        d.platUID = CMU;
        d.deviceUID = device;
        d.routeType = routeType;
        return tqptest::makeMessage(d);
    }

    // A server unit logs in on its connection (route type 1).
    void serverLogin(long handle, const std::string& uid, int port)
    {
        ASSERT_EQ(0, route.handleRoute(handle, routed(TQPMessageType_Request, TQPMessageRouteType_Login,
                                                      {TQPRouteInfo(uid, port)}), slb));
    }

    // Sockets outlive the connection table that points at them.
    std::vector<std::unique_ptr<PortSocket>> sockets;
    QuietListener listener;
    TQPCommandManager manager;
    TQPRouteManager route;
    TQPSlb slb;
};

TEST(RouteManagerInit, OnlyAManagementUnitActivatesIt)
{
    kestrow::test::LogCapture log({"TQP"});
    TQPCommandManager manager;
    TQPRouteManager route;
    EXPECT_EQ(-1, route.init(TQPNetworkUnitType_CMU, CMU, nullptr));
    EXPECT_EQ(-1, route.init(TQPNetworkUnitType_CU, CU, &manager));
    EXPECT_TRUE(log.contains("TQP", "TQPRouteManager::init failed, bad parameter"));
    EXPECT_FALSE(route.isActive());

    log.clear();
    TQPSlb slb;
    tqptest::MsgDesc d;
    d.route = true;
    d.routes = {TQPRouteInfo(CU, 5000)};
    d.routeType = TQPMessageRouteType_LiveOpen;
    d.payload = "{}";
    EXPECT_EQ(-1, route.handleRoute(1, tqptest::makeMessage(d), slb));
    EXPECT_TRUE(log.lines().empty());  // an inactive manager says nothing
}

TEST_F(RouteManager, MessagesItCannotRouteAreDeliveredLocally)
{
    PortSocket* s = nullptr;
    long cu = connect(10086, 50001, s);
    tqptest::MsgDesc plain;
    plain.payload = "{}";
    EXPECT_EQ(-1, route.handleRoute(cu, tqptest::makeMessage(plain), slb));  // no extension head
    EXPECT_EQ(-1, route.handleRoute(cu, routed(TQPMessageType_Request, TQPMessageRouteType_LiveOpen, {}), slb));
    EXPECT_EQ(-1, route.handleRoute(cu, routed(TQPMessageType_Post, TQPMessageRouteType_LiveOpen,
                                               {TQPRouteInfo(CU, 50001)}), slb));
    EXPECT_EQ(-1, route.handleRoute(cu, routed(TQPMessageType_Request, 11, {TQPRouteInfo(CU, 50001)}), slb));
    // A last route UID without a known prefix gives the prefix lookup's code.
    EXPECT_EQ(-1, route.handleRoute(cu, routed(TQPMessageType_Request, TQPMessageRouteType_LiveOpen,
                                               {TQPRouteInfo("XYZ_000000000001", 50001)}), slb));
    EXPECT_EQ(-2, route.handleRoute(cu, routed(TQPMessageType_Request, TQPMessageRouteType_LiveOpen,
                                               {TQPRouteInfo("AB", 50001)}), slb));
    EXPECT_TRUE(s->writes.empty());
}

TEST_F(RouteManager, ServerLoginNamesTheConnectionAndJoinsTheList)
{
    PortSocket* s = nullptr;
    long doz = connect(40001, 9000, s);
    serverLogin(doz, DOZ1, 9000);
    long found = 0;
    ASSERT_EQ(0, route.findConnectionHandle(DOZ1, found));
    EXPECT_EQ(doz, found);
    // The login itself is kept for this unit.
    TQPMessage queued;
    EXPECT_EQ(0, manager.recvMessage(doz, 0, TQPMessageType_Request, queued));
    // A second login changes nothing in the list: one channel, one server.
    serverLogin(doz, DOZ1, 9000);
    std::string server;
    ASSERT_EQ(0, slb.slbChannel(TQPNetworkUnitType_DOZ, "x", server));
    EXPECT_EQ(DOZ1, server);
    // A client's login only names its connection.
    PortSocket* c = nullptr;
    long cu = connect(10086, 50001, c);
    ASSERT_EQ(0, route.handleRoute(cu, routed(TQPMessageType_Request, TQPMessageRouteType_Login,
                                              {TQPRouteInfo(CU, 50001)}), slb));
    ASSERT_EQ(0, route.findConnectionHandle(CU, 50001, found));
    EXPECT_EQ(cu, found);
    EXPECT_EQ(-3, route.findConnectionHandle(CU, 50002, found));
    EXPECT_EQ(-3, route.findConnectionHandle("CU_0000000000009", found));
}

TEST_F(RouteManager, LiveOpenGoesToLeastLoadedServerWithOneMoreRouteEntry)
{
    PortSocket* d1 = nullptr;
    PortSocket* d2 = nullptr;
    PortSocket* c = nullptr;
    long doz1 = connect(40001, 9001, d1);
    long doz2 = connect(40002, 9002, d2);
    long cu = connect(10086, 50001, c);
    serverLogin(doz1, DOZ1, 9001);
    serverLogin(doz2, DOZ2, 9002);
    std::string busy;
    ASSERT_EQ(0, slb.slbChannel(TQPNetworkUnitType_DOZ, "ALREADY-ON-DOZ1", busy));
    ASSERT_EQ(DOZ1, busy);

    const std::string payload = "{\"Version\":\"1.0\",\"Cmd\":\"live_open\"}";
    TQPMessage open = routed(TQPMessageType_Request, TQPMessageRouteType_LiveOpen, {TQPRouteInfo(CU, 50001)}, payload,
                             "CHANNEL-0001", TQPSessionCtrlType_Open);
    ASSERT_EQ(0, route.handleRoute(cu, open, slb));
    EXPECT_TRUE(d1->writes.empty());
    std::vector<unsigned> lens;
    auto out = d2->sent(&lens);
    ASSERT_EQ(1u, out.size());
    const TQPRouteExHead& head = out[0].getTQPMessageHead().getTQPRouteExHead();
    ASSERT_EQ(2u, head.getTQPRouteInfo().size());
    EXPECT_EQ(2, head.getRouteNum());
    EXPECT_EQ(CU, head.getTQPRouteInfo()[0].getRouteUID());
    EXPECT_EQ(50001u, head.getTQPRouteInfo()[0].getRoutePort());
    EXPECT_EQ(DOZ2, head.getTQPRouteInfo()[1].getRouteUID());
    EXPECT_EQ(40002u, head.getTQPRouteInfo()[1].getRoutePort());
    EXPECT_EQ(payload.size() + 96, lens[0]);
    EXPECT_EQ(payload, std::string(out[0].getPayloadData(), out[0].getPayloadDataLen()));
    // The received message is left as it was.
    EXPECT_EQ(1u, open.getTQPMessageHead().getTQPRouteExHead().getTQPRouteInfo().size());

    // The same channel again goes to the same server.
    ASSERT_EQ(0, route.handleRoute(cu, routed(TQPMessageType_Request, TQPMessageRouteType_LiveOpen,
                                              {TQPRouteInfo(CU, 50001)}), slb));
    EXPECT_EQ(2u, d2->writes.size());
    EXPECT_TRUE(d1->writes.empty());
}

TEST_F(RouteManager, OpenWithNoServerOfTheKindIsRefused)
{
    PortSocket* c = nullptr;
    long cu = connect(10086, 50001, c);
    EXPECT_EQ(-7, route.handleRoute(cu, routed(TQPMessageType_Request, TQPMessageRouteType_PlaybackOpen,
                                               {TQPRouteInfo(CU, 50001)}), slb));
    // A server in the list whose connection is gone: the lookup's code.
    ASSERT_EQ(0, slb.addServer("NRU_000000000001"));
    EXPECT_EQ(-3, route.handleRoute(cu, routed(TQPMessageType_Request, TQPMessageRouteType_PlaybackOpen,
                                               {TQPRouteInfo(CU, 50001)}), slb));
}

TEST_F(RouteManager, CloseReleasesTheChannelAndIsForwardedToItsServer)
{
    PortSocket* d1 = nullptr;
    PortSocket* c = nullptr;
    long doz1 = connect(40001, 9001, d1);
    long cu = connect(10086, 50001, c);
    serverLogin(doz1, DOZ1, 9001);
    ASSERT_EQ(0, route.handleRoute(cu, routed(TQPMessageType_Request, TQPMessageRouteType_LiveOpen,
                                              {TQPRouteInfo(CU, 50001)}), slb));
    ASSERT_EQ(0, route.handleRoute(cu, routed(TQPMessageType_Request, TQPMessageRouteType_LiveClose,
                                              {TQPRouteInfo(CU, 50001)}), slb));
    EXPECT_EQ(2u, d1->writes.size());
    std::string server = "none";
    slb.unSlbChannel(TQPNetworkUnitType_DOZ, "CHANNEL-0001", server);
    EXPECT_EQ("none", server);  // already released by the close
}

TEST_F(RouteManager, ResponseGoesBackToThePreviousHopWithOneEntryLess)
{
    PortSocket* d1 = nullptr;
    PortSocket* c1 = nullptr;
    PortSocket* c2 = nullptr;
    long doz1 = connect(40001, 9001, d1);
    long cuA = connect(10086, 50001, c1);
    long cuB = connect(10086, 50002, c2);
    serverLogin(doz1, DOZ1, 9001);
    // Two connections of the same client unit, told apart by peer port.
    for (auto [h, port] : {std::pair<long, int>{cuA, 50001}, {cuB, 50002}})
        ASSERT_EQ(0, route.handleRoute(h, routed(TQPMessageType_Request, TQPMessageRouteType_Login,
                                                 {TQPRouteInfo(CU, port)}), slb));
    TQPMessage resp = routed(TQPMessageType_Response, TQPMessageRouteType_LiveOpen,
                             {TQPRouteInfo(CU, 50002), TQPRouteInfo(DOZ1, 40001)}, "{\"Code\":0}");
    ASSERT_EQ(0, route.handleRoute(doz1, resp, slb));
    EXPECT_TRUE(c1->writes.empty());
    std::vector<unsigned> lens;
    auto out = c2->sent(&lens);
    ASSERT_EQ(1u, out.size());
    const TQPRouteExHead& head = out[0].getTQPMessageHead().getTQPRouteExHead();
    ASSERT_EQ(1u, head.getTQPRouteInfo().size());
    EXPECT_EQ(1, head.getRouteNum());
    EXPECT_EQ(CU, head.getTQPRouteInfo()[0].getRouteUID());
    EXPECT_EQ(std::string("{\"Code\":0}").size() + 76, lens[0]);
}

TEST_F(RouteManager, ResponseWithBadRouteListFails)
{
    PortSocket* d1 = nullptr;
    long doz1 = connect(40001, 9001, d1);
    EXPECT_EQ(-1, route.handleRoute(doz1, routed(TQPMessageType_Response, TQPMessageRouteType_LiveOpen,
                                                 {TQPRouteInfo(CU, 50001)}), slb));
    TQPMessage mismatch = routed(TQPMessageType_Response, TQPMessageRouteType_LiveOpen,
                                 {TQPRouteInfo(CU, 50001), TQPRouteInfo(DOZ1, 40001)});
    mismatch.getTQPMessageHead().getTQPRouteExHead().setRouteNum(3);
    EXPECT_EQ(-1, route.handleRoute(doz1, mismatch, slb));
    EXPECT_EQ(-1, route.handleRoute(doz1, routed(TQPMessageType_Response, TQPMessageRouteType_Login,
                                                 {TQPRouteInfo(CU, 50001), TQPRouteInfo(DOZ1, 40001)}), slb));
    // Nobody at the previous hop.
    EXPECT_EQ(-3, route.handleRoute(doz1, routed(TQPMessageType_Response, TQPMessageRouteType_LiveOpen,
                                                 {TQPRouteInfo(CU, 50001), TQPRouteInfo(DOZ1, 40001)}), slb));
}

TEST_F(RouteManager, RefusedResponseReleasesTheChannelBeforePassingItBack)
{
    PortSocket* d1 = nullptr;
    PortSocket* c = nullptr;
    long doz1 = connect(40001, 9001, d1);
    long cu = connect(10086, 50001, c);
    serverLogin(doz1, DOZ1, 9001);
    ASSERT_EQ(0, route.handleRoute(cu, routed(TQPMessageType_Request, TQPMessageRouteType_Login,
                                              {TQPRouteInfo(CU, 50001)}), slb));
    ASSERT_EQ(0, route.handleRoute(cu, routed(TQPMessageType_Request, TQPMessageRouteType_LiveOpen,
                                              {TQPRouteInfo(CU, 50001)}), slb));
    TQPMessage refused = routed(TQPMessageType_Response, TQPMessageRouteType_LiveOpen,
                                {TQPRouteInfo(CU, 50001), TQPRouteInfo(DOZ1, 40001)}, "{\"Code\":-1}");
    refused.getTQPMessageHead().getTQPRouteExHead().setStateCode(1);
    ASSERT_EQ(0, route.handleRoute(doz1, refused, slb));
    EXPECT_EQ(1u, c->sent().size());
    std::string server = "none";
    slb.unSlbChannel(TQPNetworkUnitType_DOZ, "CHANNEL-0001", server);
    EXPECT_EQ("none", server);
}

TEST_F(RouteManager, RequestFromServerGoesToItsPlatUIDUnlessThatIsThisUnit)
{
    PortSocket* d1 = nullptr;
    PortSocket* other = nullptr;
    long doz1 = connect(40001, 9001, d1);
    long cmu2 = connect(40005, 9005, other);
    serverLogin(doz1, DOZ1, 9001);
    ASSERT_EQ(0, route.handleRoute(cmu2, routed(TQPMessageType_Request, TQPMessageRouteType_Login,
                                                {TQPRouteInfo("CMU_000000000002", 9005)}), slb));
    TQPMessage forOwn = routed(TQPMessageType_Request, TQPMessageRouteType_LiveOpen, {TQPRouteInfo(DOZ1, 9001)});
    EXPECT_EQ(-1, route.handleRoute(doz1, forOwn, slb));
    TQPMessage forOther = forOwn;
    forOther.getTQPMessageHead().getTQPRouteExHead().setPlatUID("CMU_000000000002");
    ASSERT_EQ(0, route.handleRoute(doz1, forOther, slb));
    auto out = other->sent();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(2u, out[0].getTQPMessageHead().getTQPRouteExHead().getTQPRouteInfo().size());
}

TEST(RouteInfo, AddAndBack)
{
    TQPMessage msg;
    EXPECT_EQ(-1, TQPRouteManager::addRouteInfo("", 1, msg));
    EXPECT_EQ(-1, TQPRouteManager::addRouteInfo(CU, 0, msg));
    ASSERT_EQ(0, TQPRouteManager::addRouteInfo(CU, 1, msg));
    std::string uid;
    unsigned port = 0;
    EXPECT_EQ(-1, TQPRouteManager::backRouteInfo(msg, uid, port));  // a single entry stays
    ASSERT_EQ(0, TQPRouteManager::addRouteInfo(DOZ1, 2, msg));
    ASSERT_EQ(0, TQPRouteManager::addRouteInfo(DOZ2, 3, msg));
    ASSERT_EQ(0, TQPRouteManager::backRouteInfo(msg, uid, port));
    EXPECT_EQ(DOZ1, uid);
    EXPECT_EQ(2u, port);
    EXPECT_EQ(2, msg.getTQPMessageHead().getTQPRouteExHead().getRouteNum());
}

} // namespace

namespace {

// A command manager with its worker running, fed bytes as its socket layer
// would feed them; the worker's route pass does the rest.
class RoutingCommandManager : public ::testing::Test
{
protected:
    void start(const std::string& uid)
    {
        manager.setLocalUID(uid);
        manager.setEventListener(&listener);
        ASSERT_EQ(0, manager.init());
    }
    void TearDown() override { manager.unInit(); }

    long connect(int localPort, int remotePort, PortSocket*& socket)
    {
        sockets.push_back(std::make_unique<PortSocket>(localPort, remotePort));
        socket = sockets.back().get();
        long handle = 0;
        EXPECT_EQ(0, manager.addTQPConnection(socket, 65536, 65536, handle));
        return handle;
    }

    void receive(PortSocket* socket, const TQPMessage& msg)
    {
        Bytes wire = tqptest::toWire(msg);
        TQPSocketData data;
        data.socket = socket;
        data.data = reinterpret_cast<char*>(wire.data());
        data.dataLength = static_cast<int>(wire.size());
        ASSERT_EQ(0, manager.handleSocketEvent(TQPSocketEvent_DataReceived, &data));
    }

    // Routed messages written to the socket (heartbeats left aside). The
    // worker writes under the table lock, so the test reads under it too.
    std::vector<TQPMessage> routedWrites(PortSocket* socket)
    {
        Poco::Mutex::ScopedLock lock(manager.getTableLock());
        std::vector<TQPMessage> out;
        for (auto& msg : socket->sent())
            if (msg.getTQPMessageHead().getTQPDataHead().getExternHeadMark() != 0)
                out.push_back(msg);
        return out;
    }

    bool waitFor(const std::function<bool()>& pred)
    {
        for (int i = 0; i < 500; ++i) {
            if (pred())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    static TQPMessage routed(unsigned char routeType, const std::string& lastUID, unsigned port)
    {
        tqptest::MsgDesc d;
        d.type = TQPMessageType_Request;
        d.cseq = 9;
        d.payload = "{\"Cmd\":\"live_open\"}";
        d.route = true;
        d.routes = {TQPRouteInfo(lastUID, port)};
        d.platUID = CMU;
        d.deviceUID = "CHANNEL-0042";
        d.routeType = routeType;
        return tqptest::makeMessage(d);
    }

    std::vector<std::unique_ptr<PortSocket>> sockets;
    QuietListener listener;
    TQPCommandManager manager;
};

} // namespace

TEST_F(RoutingCommandManager, ManagementUnitForwardsAClientsOpenToItsServer)
{
    start(CMU);
    PortSocket* dozSocket = nullptr;
    PortSocket* cuSocket = nullptr;
    long doz = connect(40001, 9001, dozSocket);
    long cu = connect(10086, 50001, cuSocket);

    receive(dozSocket, routed(TQPMessageRouteType_Login, DOZ1, 9001));
    ASSERT_TRUE(waitFor([&] {
        TQPMessage local;
        return manager.recvMessage(doz, 0, TQPMessageType_Request, local) == 0;
    })) << "a server's login stays with the management unit";
    std::string server;
    ASSERT_EQ(0, manager.getSlb().slbChannel(TQPNetworkUnitType_DOZ, "PROBE", server));
    EXPECT_EQ(DOZ1, server);

    receive(cuSocket, routed(TQPMessageRouteType_LiveOpen, CU, 50001));
    ASSERT_TRUE(waitFor([&] { return routedWrites(dozSocket).size() == 1; }));
    auto out = routedWrites(dozSocket);
    ASSERT_EQ(2u, out[0].getTQPMessageHead().getTQPRouteExHead().getTQPRouteInfo().size());
    EXPECT_EQ(DOZ1, out[0].getTQPMessageHead().getTQPRouteExHead().getTQPRouteInfo()[1].getRouteUID());
    EXPECT_TRUE(routedWrites(cuSocket).empty());
    TQPMessage local;
    EXPECT_NE(0, manager.recvMessage(cu, 0, TQPMessageType_Request, local)) << "a forwarded open is not kept too";
}

TEST_F(RoutingCommandManager, ClientUnitKeepsRoutedMessagesForItself)
{
    start(CU);
    PortSocket* a = nullptr;
    PortSocket* b = nullptr;
    long first = connect(40001, 9001, a);
    connect(10086, 50001, b);
    receive(a, routed(TQPMessageRouteType_Login, DOZ1, 9001));
    receive(a, routed(TQPMessageRouteType_LiveOpen, CU, 50001));
    int delivered = 0;
    ASSERT_TRUE(waitFor([&] {
        TQPMessage local;
        while (manager.recvMessage(first, 0, TQPMessageType_Request, local) == 0)
            ++delivered;
        return delivered == 2;
    }));
    EXPECT_FALSE(manager.getRouteManager().isActive());
    EXPECT_TRUE(routedWrites(b).empty());
}
