// The transport against the independent test platform (a TQP server written
// in Python from the protocol's description), over real loopback sockets.
#include "test_LoopbackSupport.h"

#include "System.h"
#include "TestSupport.h"

#include <Poco/Process.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace tqploop;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

// The platform process and a line-based client of its control port.
class Platform
{
public:
    Platform()
    {
        m_dir.write("fixtures.json",
                    R"({"replies": {"get_device": {"reply": {"Code": 0, "Data": {"DeviceList": [{"ID": 7}]}}},)"
                    R"( "open_stream": {"reply": {"Code": 0}}, "close_stream": {"reply": {"Code": 0}}}})");
        std::string script = kestrow::test::sourceDir() + "/tests/support/platform/tqp_platform.py";
        std::vector<std::string> args{script,
                                      "--port",
                                      "0",
                                      "--port-file",
                                      m_dir.path() + "port",
                                      "--control-port-file",
                                      m_dir.path() + "control",
                                      "--fixtures",
                                      m_dir.path() + "fixtures.json"};
        m_handle.reset(new Poco::ProcessHandle(Poco::Process::launch("python3", args)));
        waitUntil([&] { return !readFile(m_dir.path() + "port").empty(); }, 20000);
        std::string port = readFile(m_dir.path() + "port");
        std::string control = readFile(m_dir.path() + "control");
        if (!port.empty() && !control.empty()) {
            m_port = std::stoi(port);
            m_control = RawConn::connectTo(std::stoi(control));
        }
    }

    ~Platform()
    {
        if (m_handle) {
            if (m_control.valid())
                command(R"({"cmd":"shutdown"})");
            m_control.close();
            try {
                if (Poco::Process::isRunning(*m_handle))
                    Poco::Process::requestTermination(m_handle->id());
                m_handle->wait();
            } catch (...) {
            }
        }
    }

    bool ready() const { return m_port > 0 && m_control.valid(); }
    int port() const { return m_port; }

    // One command, one reply line.
    std::string command(const std::string& json)
    {
        m_control.send(json + "\n");
        std::string line;
        for (;;) {
            auto nl = m_pending.find('\n');
            if (nl != std::string::npos) {
                line = m_pending.substr(0, nl);
                m_pending.erase(0, nl + 1);
                return line;
            }
            Bytes more = m_control.recvExact(1, 10000);
            if (more.empty())
                return line;
            m_pending.append(more.begin(), more.end());
        }
    }

    // Waits until the platform's receive log (compact JSON) holds the fragment.
    bool logHas(const std::string& fragment)
    {
        return waitUntil([&] { return command(R"({"cmd":"log"})").find(fragment) != std::string::npos; });
    }

private:
    kestrow::test::TempDir m_dir;
    std::unique_ptr<Poco::ProcessHandle> m_handle;
    RawConn m_control;
    std::string m_pending;
    int m_port = 0;
};

class PlatformLoopbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform.ready());
        client = harness.connect("127.0.0.1", platform.port());
        handle = harness.handleOf(client);
        ASSERT_NE(handle, 0);
    }

    TQPCommandManager& cm() { return harness.manager(); }

    TQPMessage ask(const std::string& json, long session = 0, unsigned char ctrl = 0, unsigned sessionId = 0)
    {
        unsigned cseq = 0;
        cm().getNextCSeq(handle, cseq);
        EXPECT_EQ(cm().sendMessage(handle, session, commandMessage(TQPMessageType_Request, cseq, json, sessionId, ctrl)),
                  0);
        TQPMessage reply;
        EXPECT_TRUE(waitUntil(
            [&] { return cm().recvMessage(handle, session, TQPMessageType_Response, cseq, reply) == 0; }));
        return reply;
    }

    TQPConnection::TQPConnectionState state()
    {
        TQPConnection::TQPConnectionState s = TQPConnection::TQPConnectionState_Init;
        cm().getConnectionState(handle, s);
        return s;
    }

    Platform platform;
    LoopHarness harness;
    TQPSocketInterface* client = nullptr;
    long handle = 0;
};

} // namespace

TEST_F(PlatformLoopbackTest, RequestIsAnsweredWithItsCSeq)
{
    TQPMessage reply = ask(R"({"Version":"1.0","Cmd":"get_device","Data":{}})");
    EXPECT_NE(payloadOf(reply).find(R"("DeviceList":[{"ID":7}])"), std::string::npos) << payloadOf(reply);
    EXPECT_NE(payloadOf(reply).find(R"("Code":0)"), std::string::npos);
    TQPMessage unknown = ask(R"({"Version":"1.0","Cmd":"no_such_command"})");
    EXPECT_NE(payloadOf(unknown).find(R"("Code":-5)"), std::string::npos) << payloadOf(unknown);
}

TEST_F(PlatformLoopbackTest, PostFromThePlatformIsQueuedAndAnnounced)
{
    platform.command(R"({"cmd":"post","body":{"Cmd":"alarm_notify","Data":{"ID":1}}})");
    ASSERT_TRUE(waitUntil(
        [&] { return harness.listener().count(handle, TQPEventType_Message_Arrived, TQPMessageType_Post) == 1; }));
    std::vector<TQPMessage> posts;
    ASSERT_EQ(cm().getPostMessage(handle, posts), 0);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(payloadOf(posts[0]).find("alarm_notify"), std::string::npos);
}

TEST_F(PlatformLoopbackTest, SessionOpenedAndClosedWithThePlatform)
{
    long session = 0;
    ASSERT_EQ(cm().newSession(handle, session, false), 0);
    TQPMessage opened = ask(R"({"Version":"1.0","Cmd":"open_stream"})", session, TQPSessionCtrlType_Open);
    unsigned id = 0;
    ASSERT_EQ(cm().getSessionID(handle, session, id), 0);
    EXPECT_EQ(id, 80000001u);
    EXPECT_EQ(opened.getTQPMessageHead().getTQPDataHead().getSessionID(), 80000001u);

    ask(R"({"Version":"1.0","Cmd":"close_stream"})", session, TQPSessionCtrlType_Close, id);
    ASSERT_TRUE(platform.logHas(R"("event":"session_closed")"));
    EXPECT_EQ(harness.listener().count(handle, TQPEventType_Session_Close), 1u);
}

TEST_F(PlatformLoopbackTest, HeartbeatsGoBothWays)
{
    // The platform asks; the connection answers with the same heads.
    platform.command(R"({"cmd":"heartbeat"})");
    ASSERT_TRUE(platform.logHas(R"("type_name":"response")"));

    // The connection asks; the platform's answers keep it in service.
    for (int round = 0; round < 3; ++round) {
        size_t reads = harness.eventCount(client, TQPSocketEvent_DataReceived);
        System::advanceClockForTesting(61);
        cm().heartbeat();
        ASSERT_TRUE(harness.waitEvent(client, TQPSocketEvent_DataReceived, reads + 1)) << round;
        EXPECT_EQ(state(), TQPConnection::TQPConnectionState_Normal) << round;
    }
}

TEST_F(PlatformLoopbackTest, SilentPlatformIsTimedOutAndDisconnected)
{
    platform.command(R"({"cmd":"silent"})");
    System::advanceClockForTesting(21);
    cm().heartbeat();
    ASSERT_TRUE(platform.logHas(R"("ctrl":2)"));
    System::advanceClockForTesting(100);
    cm().heartbeat();
    EXPECT_EQ(state(), TQPConnection::TQPConnectionState_Timeout);
    cm().clearClosedConnection();
    EXPECT_EQ(state(), TQPConnection::TQPConnectionState_ReConnecting);
    EXPECT_EQ(harness.listener().count(handle, TQPEventType_Connection_close), 1u);
}

TEST_F(PlatformLoopbackTest, RepliesSplitIntoSingleBytesWithGarbageArriveWhole)
{
    platform.command(R"({"cmd":"split","delay_ms":0})");
    platform.command(R"({"cmd":"garbage"})");
    for (int i = 0; i < 3; ++i) {
        TQPMessage reply = ask(R"({"Version":"1.0","Cmd":"get_device"})");
        EXPECT_NE(payloadOf(reply).find(R"("DeviceList":[{"ID":7}])"), std::string::npos) << i;
    }
    EXPECT_EQ(state(), TQPConnection::TQPConnectionState_Normal);
}

TEST_F(PlatformLoopbackTest, ConnectionCutMidMessageIsReportedLost)
{
    platform.command(R"({"cmd":"close_mid","now":true})");
    ASSERT_TRUE(waitUntil([&] { return harness.listener().count(handle, TQPEventType_Connection_close) == 1; }));
    EXPECT_EQ(state(), TQPConnection::TQPConnectionState_ReConnecting);
    std::vector<TQPMessage> nothing;
    EXPECT_EQ(cm().recvMessage(handle, 0, nothing), -7);
}
