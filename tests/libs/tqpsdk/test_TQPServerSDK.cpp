// The server side of the protocol over loopback: a program derived from
// TQPServerSDK answers a raw TQP client's requests, posts to it and keeps
// what it needs in order.
#include "test_TQPServerSupport.h"

#include "ITQPConnectionManager.h"
#include "LogCapture.h"
#include "OvaroFileTransferMessage.h"
#include "OvaroUserLoginMessage.h"
#include "TQPConnectionManageInterface.h"
#include "TQPServerSDKImpl.h"

#include "System.h"

#include <gtest/gtest.h>

#include <Poco/Logger.h>

#include <cstring>
#include <memory>
#include <stdexcept>

using namespace tqpserver_test;

namespace {

class Server : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(0, server.start(freePort())); }

    // Connects a client and has it send one request, so that the server
    // side knows its connection handle.
    long connectClient(RawTQPClient& client, unsigned cseq = 1)
    {
        EXPECT_TRUE(client.connect(server.port));
        size_t before = server.requests().size();
        OvaroRequestMessage key;
        key.m_strCmd = "get_login_key";
        EXPECT_TRUE(client.sendRequest(key, cseq));
        EXPECT_TRUE(server.waitRequests(before + 1));
        Received reply;
        EXPECT_TRUE(client.recvType(TQPMessageType_Response, reply));
        return server.requests().back().connection;
    }

    TestServer server;
};

TEST(ServerSessionInfo, DefaultRecordCannotAnswer)
{
    TQPServerSessionInfo info;
    EXPECT_EQ(0, info.getConnectionHandle());
    EXPECT_EQ(0, info.getSessionHandle());
    EXPECT_EQ(0u, info.getCSeq());
    EXPECT_EQ(nullptr, info.getServerPrivateData());
    TestServer idle;
    OvaroResponseMessage reply;
    EXPECT_EQ(-1, idle.sendJSonRespMessage(info, &reply));
    info.setConnectionHandle(10000001);
    EXPECT_EQ(-4, idle.sendJSonRespMessage(info, &reply));  // no request to answer
}

TEST(ServerSessionInfo, CopiesShareTheRequestAndLoseItTogether)
{
    TQPMessage request;
    TQPServerSessionInfo info;
    info.serServerPrivateData(&request);
    TQPServerSessionInfo copy = info;
    TQPServerSessionInfo assigned;
    assigned = copy;
    EXPECT_EQ(&request, copy.getServerPrivateData());
    EXPECT_EQ(&request, assigned.getServerPrivateData());
    TQPMessageHead head;
    EXPECT_EQ(0, assigned.copyRequestHead(head));
    info.releaseServerPrivateData();
    EXPECT_EQ(nullptr, copy.getServerPrivateData());
    EXPECT_EQ(nullptr, assigned.getServerPrivateData());
    EXPECT_EQ(-4, assigned.copyRequestHead(head));
}

TEST(ServerInit, RefusesMissingUIDOrPort)
{
    struct Case {
        const char* uid;
        int port;
    } cases[] = {{"", 7000}, {"DOZ_000000000001", 0}, {"DOZ_000000000001", -5}};
    for (const auto& c : cases) {
        TestServer server(c.uid);
        server.setListenPort(c.port);
        EXPECT_EQ(-1, server.init()) << c.uid << " " << c.port;
        EXPECT_EQ(nullptr, TQPConnectionManageInterface::getInterface()->getCommandManager());
    }
}

TEST(ServerInit, FewHandleThreadsStillGiveOneWorkerPerQueue)
{
    for (unsigned threads : {0u, 1u, 3u}) {
        TQPServerSDKImpl engine;
        engine.setLocalUID("DOZ_000000000001");
        engine.setListenIP("127.0.0.1");
        engine.setListenPort(freePort());
        engine.setMaxHandleThreadNum(threads);
        ASSERT_EQ(0, engine.init());
        EXPECT_EQ(threads < 2 ? 1u : threads - 1, engine.requestWorkerCount());
        EXPECT_TRUE(engine.hasPostWorker());
        engine.unInit();
        EXPECT_EQ(0u, engine.requestWorkerCount());
    }
}

TEST_F(Server, RequestIsAnsweredOnItsCSeqAndReachesTheApplicationOnce)
{
    RawTQPClient client;
    ASSERT_TRUE(client.connect(server.port));
    OvaroRequestMessage key;
    key.m_strCmd = "get_login_key";
    ASSERT_TRUE(client.sendRequest(key, 4242));
    Received reply;
    ASSERT_TRUE(client.recvType(TQPMessageType_Response, reply));
    EXPECT_EQ(4242u, reply.cseq());
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"get_login_key","Code":0})", reply.payload);
    ASSERT_EQ(1u, server.requests().size());
    EXPECT_EQ("get_login_key", server.requests()[0].cmd);
    EXPECT_EQ(4242u, server.requests()[0].cseq);
    EXPECT_GT(server.requests()[0].connection, 0);
}

TEST_F(Server, LateReplyWithKeptRecordFailsWithoutTouchingTheRequest)
{
    RawTQPClient client;
    connectClient(client);
    TQPServerSessionInfo kept = server.keptRecord();
    EXPECT_EQ(nullptr, kept.getServerPrivateData());
    OvaroResponseMessage late;
    late.m_strCmd = "get_login_key";
    EXPECT_EQ(-4, server.sendJSonRespMessage(kept, &late));
    Received nothing;
    EXPECT_FALSE(client.recvType(TQPMessageType_Response, nothing, 300));
}

TEST_F(Server, UndecodableRequestIsDroppedAndTheNextIsAnswered)
{
    kestrow::test::LogCapture log({"TQP"});
    RawTQPClient client;
    ASSERT_TRUE(client.connect(server.port));
    ASSERT_TRUE(client.sendMessage(TQPMessageType_Request, 5, "this is not json"));
    OvaroRequestMessage key;
    key.m_strCmd = "get_login_key";
    ASSERT_TRUE(client.sendRequest(key, 6));
    Received reply;
    ASSERT_TRUE(client.recvType(TQPMessageType_Response, reply));
    EXPECT_EQ(6u, reply.cseq());
    // The two may be handled by different workers in either order.
    EXPECT_TRUE(waitFor([&] { return log.contains("TQP", "TQPServerHandleWorker::work finish - toObject failed"); }));
    EXPECT_EQ(1u, server.requests().size());
}

TEST_F(Server, OrderedPostsReachTheApplicationInArrivalOrder)
{
    RawTQPClient client;
    connectClient(client);
    for (unsigned i = 0; i < 30; ++i) {
        OvaroFileNotifyMessage post;
        post.MD5 = std::to_string(i);
        std::string text;
        ASSERT_EQ(0, post.toString(text));
        ASSERT_TRUE(client.sendMessage(TQPMessageType_Post, 100 + i, text, 0, TQPSessionCtrlType_None, 1));
    }
    ASSERT_TRUE(waitFor([&] { return server.posts().size() == 30; }));
    auto posts = server.posts();
    for (unsigned i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(100 + i, posts[i].cseq);
        EXPECT_EQ("OvaroFileNotifyMessage", posts[i].className);
    }
}

TEST_F(Server, PostsToOneConnectionAListAndAUnitType)
{
    RawTQPClient a;
    RawTQPClient b;
    long ha = connectClient(a);
    long hb = connectClient(b);
    ASSERT_NE(ha, hb);
    OvaroFileNotifyMessage post;
    post.MD5 = "one";
    ASSERT_EQ(0, server.postMessage(ha, &post, false));
    Received got;
    ASSERT_TRUE(a.recvType(TQPMessageType_Post, got));
    EXPECT_NE(std::string::npos, got.payload.find("\"one\""));
    EXPECT_FALSE(b.recvType(TQPMessageType_Post, got, 300));

    post.MD5 = "list";
    ASSERT_EQ(0, server.postMessage(std::vector<long>{ha, hb}, &post, true));
    Received ga;
    Received gb;
    ASSERT_TRUE(a.recvType(TQPMessageType_Post, ga));
    ASSERT_TRUE(b.recvType(TQPMessageType_Post, gb));
    EXPECT_NE(std::string::npos, ga.payload.find("\"list\""));
    EXPECT_EQ(ga.payload, gb.payload);
    EXPECT_EQ(1, ga.msg.getTQPMessageHead().getTQPDataHead().getSeqFlag());
    EXPECT_NE(0u, ga.cseq());  // each connection's own next CSeq

    OvaroFileNotifyMessage first;
    first.MD5 = "first";
    OvaroFileNotifyMessage second;
    second.MD5 = "second";
    std::vector<OvaroMessage*> both{&first, nullptr, &second};
    ASSERT_EQ(0, server.postMessage(static_cast<TQPNetworkUnitType>(0), both, false));
    for (RawTQPClient* c : {&a, &b}) {
        Received p1;
        Received p2;
        ASSERT_TRUE(c->recvType(TQPMessageType_Post, p1));
        ASSERT_TRUE(c->recvType(TQPMessageType_Post, p2));
        EXPECT_NE(std::string::npos, p1.payload.find("\"first\""));
        EXPECT_NE(std::string::npos, p2.payload.find("\"second\""));
    }
    // Nobody of that unit type.
    EXPECT_EQ(-4007, server.postMessage(TQPNetworkUnitType_NRU, both, false));
}

TEST_F(Server, UnitTypePostsWithNothingToBuildAreRefused)
{
    kestrow::test::LogCapture log({"TQP"});
    EXPECT_EQ(-7, server.postMessage(TQPNetworkUnitType_CU, std::vector<OvaroMessage*>{}, false));
    EXPECT_EQ(-7, server.postMessage(TQPNetworkUnitType_CU, std::vector<OvaroMessage*>{nullptr, nullptr}, false));
    EXPECT_TRUE(log.contains("TQP", "TQPServerSDKImpl::postMessage postMessage failed, create TQPMessageVec is empty"));
}

TEST_F(Server, LogoutIsAnsweredThenTheConnectionCloses)
{
    RawTQPClient client;
    long handle = connectClient(client);
    OvaroLogoutRequestMessage logout;
    ASSERT_TRUE(client.sendRequest(logout, 9));
    Received reply;
    ASSERT_TRUE(client.recvType(TQPMessageType_Response, reply));
    EXPECT_EQ(9u, reply.cseq());
    EXPECT_TRUE(client.waitClosed());
    ASSERT_TRUE(waitFor([&] {
        for (const auto& e : server.closeEvents())
            if (e.connectionHandle == handle && e.closeType == TQPEventType_Connection_close)
                return true;
        return false;
    }));
    bool appSawClose = false;
    for (const auto& e : server.connectionEvents())
        appSawClose = appSawClose || (e.first == TQPEventType_Connection_close && e.second == handle);
    EXPECT_TRUE(appSawClose);
}

TEST_F(Server, LoginGoesToTheApplicationUnlessItBelongsOnTheSSLPort)
{
    RawTQPClient plain;
    connectClient(plain);
    OvaroLoginRequestMessage login;
    ASSERT_TRUE(plain.sendRequest(login, 3));
    Received reply;
    ASSERT_TRUE(plain.recvType(TQPMessageType_Response, reply));
    EXPECT_NE(std::string::npos, reply.payload.find("\"Code\":0"));

    int sslPort = freePort();
    server.setSSLListenPort(sslPort);
    server.setSSLEnableFlag(true);
    EXPECT_TRUE(plain.waitClosed());  // plain connections are dropped when SSL comes on
    RawTQPClient again;
    connectClient(again);
    size_t before = server.requests().size();
    ASSERT_TRUE(again.sendRequest(login, 4));  // no "Port": not the SSL port
    ASSERT_TRUE(again.recvType(TQPMessageType_Response, reply));
    EXPECT_EQ(4u, reply.cseq());
    OvaroLoginResponseMessage answer;
    ASSERT_EQ(0, OvaroMessage::toObject(reply.payload, answer, false));
    EXPECT_EQ(-4012, answer.getCode());
    EXPECT_EQ(sslPort, answer.m_nSSLPort);
    EXPECT_EQ(before, server.requests().size());

    login.m_nPort = sslPort;
    ASSERT_TRUE(again.sendRequest(login, 5));
    ASSERT_TRUE(server.waitRequests(before + 1));
    EXPECT_EQ("user_login", server.requests().back().cmd);
    server.setSSLEnableFlag(false);
}

TEST_F(Server, ReplyToARoutedRequestCarriesItsRouteHead)
{
    RawTQPClient client;
    ASSERT_TRUE(client.connect(server.port));
    OvaroRequestMessage key;
    key.m_strCmd = "get_login_key";
    std::string text;
    ASSERT_EQ(0, key.toString(text));
    TQPMessage msg;
    TQPDataHead& head = msg.getTQPMessageHead().getTQPDataHead();
    head.setBeginMark(TQP_BEGIN_MARK);
    head.setMessageType(TQPMessageType_Request);
    head.setCSeq(31);
    head.setLen(static_cast<unsigned>(text.size()));
    head.setExternHeadMark(1);
    head.setFinishnMark(TQP_FINISH_MARK);
    TQPRouteExHead& route = msg.getTQPMessageHead().getTQPRouteExHead();
    route.setPlatUID("CMU_000000000001");
    route.setDeviceUID("CHANNEL-0001");
    route.setRouteType(TQPMessageRouteType_PlaybackOpen);
    route.setTQPRouteInfo({TQPRouteInfo("CU_0000000000001", 50001), TQPRouteInfo("CMU_000000000001", 40001)});
    route.setRouteNum(2);
    msg.setPayloadData(text.data(), static_cast<unsigned>(text.size()));
    ASSERT_TRUE(client.send(msg));

    Received reply;
    ASSERT_TRUE(client.recvType(TQPMessageType_Response, reply));
    EXPECT_EQ(31u, reply.cseq());
    const TQPMessageHead& got = reply.msg.getTQPMessageHead();
    EXPECT_EQ(1, got.getTQPDataHead().getExternHeadMark());
    EXPECT_EQ(reply.payload.size() + 56 + 2 * 20, got.getTQPDataHead().getLen());
    EXPECT_STREQ("CHANNEL-0001", got.getTQPRouteExHead().getDeviceUID().c_str());  // the wire pads with NULs
    ASSERT_EQ(2u, got.getTQPRouteExHead().getTQPRouteInfo().size());
    EXPECT_EQ("CMU_000000000001", got.getTQPRouteExHead().getTQPRouteInfo()[1].getRouteUID());
}

TEST_F(Server, MediaFramesGoOutOnTheRequestsSession)
{
    RawTQPClient client;
    ASSERT_TRUE(client.connect(server.port));
    OvaroRequestMessage key;
    key.m_strCmd = "get_login_key";
    ASSERT_TRUE(client.sendRequest(key, 12, TQPSessionCtrlType_Open));
    Received reply;
    ASSERT_TRUE(client.recvType(TQPMessageType_Response, reply));
    ASSERT_NE(0u, reply.session());
    TQPServerSessionInfo record = server.keptRecord();
    ASSERT_GT(record.getSessionHandle(), 0);

    std::string frame = patternData(3000, 5);
    ST_SDKAVFrameInfo info;
    info.nStreamFormat = 1;
    info.nEncodeType = 2;
    info.nFrameType = 1;
    info.nStreamID = 3;
    info.nSequenceID = 77;
    info.nTimeStamp = 1234567890123LL;
    info.nVideoWidth = 1920;
    info.nVideoHeight = 1080;
    std::strcpy(info.szDeviceID, "CHANNEL-UID-42");
    info.pszData = &frame[0];
    info.nLength = static_cast<uint32_t>(frame.size());
    ASSERT_EQ(0, server.sendMediaMessage(record, info));
    Received media;
    ASSERT_TRUE(client.recvType(TQPMessageType_Media, media));
    EXPECT_EQ(reply.session(), media.session());
    EXPECT_EQ(frame, media.payload);
    const TQPMediaHead& head = media.msg.getTQPMessageHead().getTQPMediaHead();
    EXPECT_EQ(3, head.getStreamID());
    EXPECT_EQ(77u, head.getSequenceID());
    EXPECT_EQ(1234567890123LL, head.getTimeStamp());
    EXPECT_EQ(1920, head.getVideoWidth());
    EXPECT_STREQ("CHANNEL-UID-42", head.getDeviceID().c_str());

    ST_SDKAVFrameInfo empty;
    EXPECT_EQ(-1, server.sendMediaMessage(record, empty));
    TQPServerSessionInfo nowhere;
    EXPECT_EQ(-1, server.sendMediaMessage(nowhere, info));
}

TEST_F(Server, MediaFramesOfAClientReachTheApplication)
{
    RawTQPClient client;
    ASSERT_TRUE(client.connect(server.port));
    // A routed live open gives the connection its frame buffer.
    OvaroRequestMessage open;
    open.m_strCmd = "get_login_key";
    std::string text;
    ASSERT_EQ(0, open.toString(text));
    TQPMessage msg;
    TQPDataHead& head = msg.getTQPMessageHead().getTQPDataHead();
    head.setBeginMark(TQP_BEGIN_MARK);
    head.setMessageType(TQPMessageType_Request);
    head.setSessionCtrlType(TQPSessionCtrlType_Open);
    head.setCSeq(1);
    head.setLen(static_cast<unsigned>(text.size()));
    head.setExternHeadMark(1);
    head.setFinishnMark(TQP_FINISH_MARK);
    TQPRouteExHead& route = msg.getTQPMessageHead().getTQPRouteExHead();
    route.setRouteType(TQPMessageRouteType_LiveOpen);
    route.setTQPRouteInfo({TQPRouteInfo("CU_0000000000001", 50001)});
    route.setRouteNum(1);
    msg.setPayloadData(text.data(), static_cast<unsigned>(text.size()));
    ASSERT_TRUE(client.send(msg));
    Received reply;
    ASSERT_TRUE(client.recvType(TQPMessageType_Response, reply));

    std::string frame = patternData(5000, 8);
    TQPMessage media;
    TQPDataHead& data = media.getTQPMessageHead().getTQPDataHead();
    data.setBeginMark(TQP_BEGIN_MARK);
    data.setMessageType(TQPMessageType_Media);
    data.setCSeq(2);
    data.setLen(static_cast<unsigned>(frame.size()));
    data.setFinishnMark(TQP_FINISH_MARK);
    media.getTQPMessageHead().getTQPMediaHead().setDeviceID("TALK-CHANNEL");
    media.getTQPMessageHead().getTQPMediaHead().setStreamID(1);
    media.setPayloadData(&frame[0], static_cast<unsigned>(frame.size()));
    ASSERT_TRUE(client.send(media));
    ASSERT_TRUE(waitFor([&] { return !server.media().empty(); }));
    EXPECT_EQ(frame, server.media()[0].first);
    EXPECT_EQ("TALK-CHANNEL", server.media()[0].second);
}

// Throws from handleReq for a logout.
class ThrowingServer : public TestServer
{
public:
    void handleReq(const TQPServerSessionInfo& info, OvaroMessage* msg) override
    {
        if (msg->getCmd() == "user_logout")
            throw std::runtime_error("refused by the application");
        TestServer::handleReq(info, msg);
    }
};

TEST(ServerWorker, ExceptionOfTheApplicationLeavesTheLogoutConnectionOpen)
{
    kestrow::test::LogCapture log({"TQP"});
    ThrowingServer server;
    ASSERT_EQ(0, server.start(freePort()));
    RawTQPClient client;
    ASSERT_TRUE(client.connect(server.port));
    OvaroLogoutRequestMessage logout;
    ASSERT_TRUE(client.sendRequest(logout, 1));
    ASSERT_TRUE(waitFor([&] { return log.contains("TQP", "handleReq Exception[refused by the application]"); }));
    OvaroRequestMessage key;
    key.m_strCmd = "get_login_key";
    ASSERT_TRUE(client.sendRequest(key, 2));
    Received reply;
    ASSERT_TRUE(client.recvType(TQPMessageType_Response, reply));
    EXPECT_EQ(2u, reply.cseq());
}

// The engine alone, not started: what it queues and when it warns.
class ServerQueues : public ::testing::Test
{
protected:
    static TQPMessage post(unsigned cseq, unsigned char seqFlag)
    {
        TQPMessage msg;
        TQPDataHead& head = msg.getTQPMessageHead().getTQPDataHead();
        head.setMessageType(TQPMessageType_Post);
        head.setCSeq(cseq);
        head.setSeqFlag(seqFlag);
        const std::string text = R"({"Version":"1.0","Cmd":"file_notify","Data":{"MD5":""}})";
        msg.setPayloadData(text.data(), static_cast<unsigned>(text.size()));
        return msg;
    }
    size_t warnings(const kestrow::test::LogCapture& log) const
    {
        size_t n = 0;
        for (const auto& line : log.texts("TQP"))
            n += line.find("TQPServerSDKImpl::logSize Message cache too much") != std::string::npos;
        return n;
    }
    TQPServerSDKImpl engine;
};

TEST_F(ServerQueues, OrderedPostsGoToTheirOwnQueue)
{
    EXPECT_EQ(0, engine.handlePost(10000001, 0, post(1, 1)));
    EXPECT_EQ(0, engine.handlePost(10000001, 0, post(2, 0)));
    EXPECT_EQ(0, engine.handlePost(10000001, 0, post(3, 1)));
    EXPECT_EQ(2, engine.postQueueSize());
    EXPECT_EQ(1, engine.requestQueueSize());
}

TEST_F(ServerQueues, ALongQueueIsReportedAtMostOnceInFiveSeconds)
{
    kestrow::test::LogCapture log({"TQP"});
    for (unsigned i = 0; i < 11; ++i)
        engine.handlePost(10000001, 0, post(i, 0));
    EXPECT_EQ(1u, warnings(log));
    for (unsigned i = 0; i < 20; ++i)
        engine.handlePost(10000001, 0, post(i, 0));
    EXPECT_EQ(1u, warnings(log));
    System::advanceClockForTesting(6);
    engine.handlePost(10000001, 0, post(99, 0));
    EXPECT_EQ(2u, warnings(log));
}

TEST_F(Server, SwitchingSSLOnTwiceDropsPlainConnectionsOnce)
{
    kestrow::test::LogCapture log({"TQP"});
    Poco::Logger::get("TQP").setLevel(Poco::Message::PRIO_DEBUG);
    server.setSSLListenPort(freePort());
    server.setSSLEnableFlag(true);
    server.setSSLEnableFlag(true);
    size_t drops = 0;
    for (const auto& line : log.texts("TQP"))
        drops += line.find("delAllTQPConnection success") != std::string::npos;
    EXPECT_EQ(1u, drops);
    EXPECT_TRUE(server.getSSLEnableFlag());
    server.setSSLEnableFlag(false);
    EXPECT_FALSE(server.getSSLEnableFlag());
}

// Overrides nothing but the one it must, and leaves stopping to the base.
class BareServer : public TQPServerSDK
{
public:
    void handleReq(const TQPServerSessionInfo&, OvaroMessage*) override {}
};

TEST(ServerLifetime, DestructorStopsWorkersAndClosesTheListener)
{
    int port = freePort();
    auto server = std::make_unique<BareServer>();
    server->setLocalUID("DOZ_000000000001");
    server->setListenIP("127.0.0.1");
    server->setListenPort(port);
    ASSERT_EQ(0, server->init());
    // Kept open across the destruction: its close reaches no listener then.
    RawTQPClient client;
    ASSERT_TRUE(client.connect(port));
    server.reset();
    EXPECT_EQ(nullptr, TQPConnectionManageInterface::getInterface()->getCommandManager());
    RawTQPClient late;
    EXPECT_TRUE(waitFor([&] { return !late.connect(port, 50); }));
}

} // namespace
