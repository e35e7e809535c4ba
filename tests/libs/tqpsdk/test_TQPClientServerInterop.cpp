// The client SDK against the server side of the same protocol, each in its
// own process (kestrow_tqp_test_server): login with the credential proof,
// requests, posts, logout, and a live stream of real H.264 whose frames are
// the file's access units.
#include "Codec.h"
#include "H264AccessUnits.h"
#include "OvaroEncryptHelper.h"
#include "OvaroFileTransferMessage.h"
#include "OvaroGetServerTimeMessage.h"
#include "OvaroLoginKeyMessage.h"
#include "OvaroUserLoginMessage.h"
#include "StreamTestSupport.h"
#include "TQPClientAPI.h"
#include "OvaroSubscribeServerParamMessage.h"
#include "TQPServerProcess.h"
#include "TQPStreamClient.h"
#include "TQPStreamManager.h"
#include "TestSupport.h"
#include "test_TQPServerSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using kestrow::test::TQPServerProcess;
using sdktest::waitUntil;

namespace {

constexpr const char* kUser = "admin";
constexpr const char* kPassword = "s3cret pass";
const char* const kReplies = R"({"get_server_time": {"ServerTime": "2026-01-02 03:04:05"},)"
                             R"( "subscribe_server_param": null, "unsubscribe_server_param": null})";

struct Notices {
    std::mutex lock;
    std::vector<std::string> defaults;    // class names
    std::vector<std::string> subscribed;  // notice data texts
    std::vector<int> asyncResults;
    std::vector<std::string> asyncTimes;
};

Notices& notices()
{
    static Notices instance;
    return instance;
}

int onDefault(long, OvaroMessage* message, void*)
{
    std::lock_guard<std::mutex> guard(notices().lock);
    notices().defaults.push_back(message->getClassName());
    return 0;
}

int onServerParam(long, OvaroMessage* message, void*)
{
    std::lock_guard<std::mutex> guard(notices().lock);
    notices().subscribed.push_back(static_cast<OvaroServerParamNotifyMessage*>(message)->m_strData);
    return 0;
}

int onAsyncReply(long, int result, OvaroResponseMessage* reply, void*)
{
    std::lock_guard<std::mutex> guard(notices().lock);
    notices().asyncResults.push_back(result);
    auto* time = dynamic_cast<OvaroGetServerTimeResponseMessage*>(reply);
    notices().asyncTimes.push_back(time ? time->ServerTime : std::string("<no reply>"));
    delete reply;  // the callback owns the reply
    return 0;
}

template <typename T>
size_t sizeOf(const std::vector<T>& list)
{
    std::lock_guard<std::mutex> guard(notices().lock);
    return list.size();
}

class ClientServerInterop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both processes read the cipher key from this folder.
        m_data.useAsDataDirectory();
        m_replies = m_data.write("replies.json", kReplies);
        m_server = std::make_unique<TQPServerProcess>(std::vector<std::string>{
            "--user", std::string(kUser) + ":" + kPassword, "--user", "operator:op", "--replies", m_replies,
            "--media", streamtest::mediaDir(), "--fps", "100"});
        ASSERT_TRUE(m_server->ready());
        char uid[17];
        ASSERT_EQ(0, TQP_GenerateUID(uid, sizeof uid));
        ASSERT_EQ(0, TQP_SDKInit(uid, nullptr, nullptr));
        ASSERT_EQ(0, TQP_SetDefaultNotifyCallbackFun(&onDefault, nullptr));
    }

    void TearDown() override
    {
        for (long handle : m_streams)
            TQP_LiveClose(handle, false);
        TQP_SDKUnInit();
        m_server.reset();
    }

    int login(long& handle, const std::string& user = kUser, const std::string& password = kPassword)
    {
        long userId = 0;
        std::string address = "127.0.0.1";
        std::string name = user;
        std::string pwd = password;
        return TQP_Login(&address[0], m_server->port(), &name[0], &pwd[0], handle, userId, m_serverUid, 0);
    }

    kestrow::test::TempDir m_data;
    std::string m_replies;
    std::unique_ptr<TQPServerProcess> m_server;
    std::string m_serverUid;
    std::vector<long> m_streams;
};

} // namespace

// Login, a request answered from the table, one the server does not know, a
// request answered later, logout: each as the client expects it.
TEST_F(ClientServerInterop, LoginRequestsAndLogout)
{
    long handle = 0;
    ASSERT_EQ(0, login(handle));
    EXPECT_NE(0, handle);
    EXPECT_EQ("CMU_000000000001", m_serverUid);
    EXPECT_FALSE(m_server->waitForLine("LOGIN admin 0").empty());

    OvaroGetServerTimeRequestMessage request;
    request.ServerType = 2;
    OvaroGetServerTimeResponseMessage response;
    ASSERT_EQ(0, TQP_SendReqAndRecvResp(handle, request, response));
    EXPECT_EQ("2026-01-02 03:04:05", response.ServerTime);

    // Known to the message library, not to this server's table. (A request
    // that the server's message library cannot read is never answered, so
    // the command is one whose request is the envelope alone.)
    OvaroRequestMessage unknown;
    unknown.m_strCmd = "add_server_param";
    std::string command = unknown.m_strCmd;
    std::string replyJson;
    EXPECT_EQ(-5, TQP_SendReqAndRecvJsonResp(handle, unknown, command, replyJson));
    EXPECT_NE(std::string::npos, replyJson.find("\"Code\":-5")) << replyJson;

    long requestHandle = 0;
    ASSERT_EQ(0, TQP_AsyncMessageReq(handle, request, &onAsyncReply, requestHandle, nullptr, 5));
    ASSERT_TRUE(waitUntil([] { return sizeOf(notices().asyncResults) == 1; }));
    {
        std::lock_guard<std::mutex> guard(notices().lock);
        EXPECT_EQ(0, notices().asyncResults[0]);
        EXPECT_EQ("2026-01-02 03:04:05", notices().asyncTimes[0]);
    }

    std::string user = kUser;
    TQP_Logout(&user[0], handle);
    // Logged out, the connection is gone: nothing more reaches the server.
    EXPECT_NE(0, TQP_SendReqAndRecvResp(handle, request, response));
    // The server took the logout as that user's: a new login works.
    long again = 0;
    EXPECT_EQ(0, login(again));
    TQP_Logout(&user[0], again);
}

// A wrong password, an unknown user and an empty one are refused with the
// server's codes, and no connection is left behind.
TEST_F(ClientServerInterop, WrongCredentialsAreRefused)
{
    struct Case {
        const char* user;
        const char* password;
        int code;
    };
    for (const Case& c : {Case{kUser, "wrong", -7002}, Case{kUser, "", -7002}, Case{"nobody", kPassword, -7001},
                          Case{"operator", kPassword, -7002}}) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        long handle = 0;
        EXPECT_EQ(c.code, login(handle, c.user, c.password));
        EXPECT_EQ(0, handle);
    }
    long handle = 0;
    EXPECT_EQ(0, login(handle, "operator", "op"));
}

// Posts of the server reach the subscriber of their class while it is
// subscribed, and the default callback otherwise.
TEST_F(ClientServerInterop, PostsReachTheSubscriberAndTheDefaultCallback)
{
    long handle = 0;
    ASSERT_EQ(0, login(handle));
    OvaroSubscribeServerParamRequestMessage request;
    request.m_strUID = "CMU_000000000001";
    long subscription = 0;
    ASSERT_EQ(0, TQP_MessageSubscribeStart(handle, request, &onServerParam, nullptr, subscription));
    EXPECT_EQ(1, m_server->post(R"({"Version":"1.0","Cmd":"server_param_notify_message","Data":{"Load":3}})"));
    ASSERT_TRUE(waitUntil([] { return sizeOf(notices().subscribed) == 1; }));
    {
        std::lock_guard<std::mutex> guard(notices().lock);
        EXPECT_NE(std::string::npos, notices().subscribed[0].find("\"Load\":3")) << notices().subscribed[0];
    }
    ASSERT_EQ(0, TQP_MessageSubscribeStop(subscription));
    EXPECT_EQ(1, m_server->post(R"({"Version":"1.0","Cmd":"server_param_notify_message","Data":{"Load":4}})"));
    ASSERT_TRUE(waitUntil([] { return sizeOf(notices().defaults) == 1; }));
    std::lock_guard<std::mutex> guard(notices().lock);
    EXPECT_EQ("OvaroServerParamNotifyMessage", notices().defaults[0]);
    EXPECT_EQ(1u, notices().subscribed.size());
}

// A channel without a file: the open fails with the server's code and
// leaves no stream behind.
TEST_F(ClientServerInterop, LiveStreamOfAChannelWithoutMediaIsRefused)
{
    streamtest::Recorder recorder;
    long handle = 0;
    std::string address = "127.0.0.1";
    std::string user = kUser;
    std::string pwd = kPassword;
    const size_t registered = TQPClientStreamMgr::instance()->registeredCount();
    EXPECT_EQ(-10012, TQP_LiveOpen(&address[0], m_server->port(), &user[0], &pwd[0], "CH_NONE_009", 1,
                                   &streamtest::Recorder::onFrame, &streamtest::Recorder::onEvent, &recorder, handle,
                                   7));
    EXPECT_EQ(registered, TQPClientStreamMgr::instance()->registeredCount());
    EXPECT_EQ(0u, recorder.frameCount());
}

// The live stream's frames are the file's access units in order, byte for
// byte, on the session whose id the client took from the start reply; after
// close no frame arrives.
TEST_F(ClientServerInterop, LiveStreamDeliversTheFilesAccessUnits)
{
    const std::string file = kestrow::test::readWholeFile(streamtest::mediaDir() + streamtest::kH264 + ".h264");
    const auto units = kestrow::test::splitH264AccessUnits(file);
    ASSERT_GT(units.size(), 40u);

    streamtest::Recorder recorder;
    long handle = 0;
    std::string address = "127.0.0.1";
    std::string user = kUser;
    std::string pwd = kPassword;
    ASSERT_EQ(0, TQP_LiveOpen(&address[0], m_server->port(), &user[0], &pwd[0], streamtest::kH264, 1,
                              &streamtest::Recorder::onFrame, &streamtest::Recorder::onEvent, &recorder, handle, 7));
    m_streams.push_back(handle);
    const std::string started = m_server->waitForLine("STREAM ");
    ASSERT_FALSE(started.empty());
    ITQPClientStream* client = TQPClientStreamMgr::instance()->findeClientByHandle(handle);
    ASSERT_NE(nullptr, client);
    EXPECT_NE(0u, client->getCMUSessionID());
    EXPECT_EQ(std::string("STREAM ") + streamtest::kH264 + " SESSION " + std::to_string(client->getCMUSessionID()),
              started);

    // One pass over the file and a few frames of the next.
    const size_t wanted = units.size() + 5;
    ASSERT_TRUE(waitUntil([&] { return recorder.frameCount(handle) >= wanted; }));
    ASSERT_EQ(0, TQP_LiveClose(handle, false));
    m_streams.clear();
    const auto frames = recorder.frames(handle);
    // The close stopped the server's stream. Frames that were still on
    // their way to the callback when the close began may be dropped.
    const std::string prefix = std::string("STREAM ") + streamtest::kH264 + " STOPPED ";
    const std::string stopped = m_server->waitForLine("STREAM ");
    ASSERT_EQ(prefix, stopped.substr(0, prefix.size()));
    EXPECT_GE(std::stoul(stopped.substr(prefix.size())), frames.size());

    std::string joined;
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const ST_SDKAVFrameInfo& info = frames[i].info;
        const auto& unit = units[i % units.size()];
        ASSERT_EQ(static_cast<int>(i + 1), info.nSequenceID) << "frames lost or out of order";
        ASSERT_EQ(unit.bytes, frames[i].bytes);
        EXPECT_EQ(unit.key ? 1 : 0, info.nFrameType);
        EXPECT_EQ(1, info.nESStreamType);
        EXPECT_EQ(1, info.nEncodeType);
        EXPECT_EQ(1, info.nStreamID);
        EXPECT_EQ(1, info.nChannelID);
        if (i > 0) {
            EXPECT_GT(info.nTimeStamp, frames[i - 1].info.nTimeStamp);
        }
        if (i < units.size())
            joined += frames[i].bytes;
    }
    // The cut itself: the first pass put together is the file.
    EXPECT_TRUE(joined == file) << "the frames of one pass are not the file";
    EXPECT_TRUE(units.front().key);
}

namespace {

// The program's file serving (--files) to a raw connection: refused before
// a login with a correct proof, served byte for byte after it.
class TestServerFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_data.useAsDataDirectory();
        m_content = tqpserver_test::patternData(50000, 3);
        m_data.write("store/sub/clip.bin", m_content);
        m_server = std::make_unique<TQPServerProcess>(
            std::vector<std::string>{"--user", std::string(kUser) + ":" + kPassword, "--files", m_data.path() + "store"});
        ASSERT_TRUE(m_server->ready());
        ASSERT_TRUE(m_client.connect(m_server->port()));
    }

    tqpserver_test::Received request(OvaroMessage& message, unsigned char ctrl = TQPSessionCtrlType_None)
    {
        tqpserver_test::Received reply;
        EXPECT_TRUE(m_client.sendRequest(message, m_cseq++, ctrl));
        EXPECT_TRUE(m_client.recvType(TQPMessageType_Response, reply));
        return reply;
    }

    int login(const std::string& password)
    {
        OvaroLoginKeyRequestMessage keyRequest;
        OvaroLoginKeyResponseMessage key;
        EXPECT_EQ(0, OvaroMessage::toObject(request(keyRequest).payload, key, false));
        OvaroLoginRequestMessage login;
        login.m_strUser = OvaroEncryptHelper::encryptRC4Base64(kUser);
        login.m_strKey = key.getKey();
        login.m_strValue =
            getMD5String(login.m_strUser + login.m_strKey + OvaroEncryptHelper::encryptRC4Base64(password));
        OvaroLoginResponseMessage answer;
        EXPECT_EQ(0, OvaroMessage::toObject(request(login).payload, answer, false));
        return answer.getCode();
    }

    // The reply's code, and the file as its chunks bring it.
    int download(const std::string& url, std::string& data)
    {
        OvaroDownloadFileRequestMessage ask;
        ask.URL = url;
        tqpserver_test::Received reply = request(ask, TQPSessionCtrlType_Open);
        OvaroDownloadFileResponseMessage answer;
        EXPECT_EQ(0, OvaroMessage::toObject(reply.payload, answer, false));
        if (answer.getCode() != 0)
            return answer.getCode();
        data.clear();
        for (;;) {
            tqpserver_test::Received part;
            if (!m_client.recvType(TQPMessageType_File, part))
                return 1;
            data += part.payload;
            if (part.ctrl() == TQPSessionCtrlType_Close)
                return 0;
        }
    }

    kestrow::test::TempDir m_data;
    std::string m_content;
    std::unique_ptr<TQPServerProcess> m_server;
    tqpserver_test::RawTQPClient m_client;
    unsigned m_cseq = 1;
};

} // namespace

TEST_F(TestServerFiles, FilesAreServedAfterALoginWithTheRightProof)
{
    std::string data;
    EXPECT_EQ(-1, download("sub/clip.bin", data));
    EXPECT_EQ(-7002, login("not the password"));
    EXPECT_EQ(-1, download("sub/clip.bin", data));
    ASSERT_EQ(0, login(kPassword));
    ASSERT_EQ(0, download("sub/clip.bin", data));
    EXPECT_TRUE(data == m_content) << data.size() << " bytes received";
}

// Bad options end the program before it listens.
TEST(TestServerProgram, BadOptionsAreRefused)
{
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--no-such-option", "1"}, std::vector<std::string>{"--user", "nopassword"},
          std::vector<std::string>{"--media", "/no/such/file.h264"}, std::vector<std::string>{"--port"}}) {
        SCOPED_TRACE(options.front());
        TQPServerProcess server(options);
        EXPECT_FALSE(server.ready());
    }
}

// Stopping the SDK while a stream's frames are still arriving, then starting
// it again: the transport's events must not reach what the stop took away,
// and the restarted SDK logs in and answers as before.
TEST_F(ClientServerInterop, SdkStopsUnderAStreamAndStartsAgain)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        streamtest::Recorder recorder;
        long stream = 0;
        std::string address = "127.0.0.1";
        std::string user = kUser;
        std::string pwd = kPassword;
        ASSERT_EQ(0, TQP_LiveOpen(&address[0], m_server->port(), &user[0], &pwd[0], streamtest::kH264, 1,
                                  &streamtest::Recorder::onFrame, &streamtest::Recorder::onEvent, &recorder, stream,
                                  7));
        ASSERT_TRUE(waitUntil([&] { return recorder.frameCount() >= 3; }));
        TQP_SDKUnInit();

        char uid[17];
        ASSERT_EQ(0, TQP_GenerateUID(uid, sizeof uid));
        ASSERT_EQ(0, TQP_SDKInit(uid, nullptr, nullptr));
        long handle = 0;
        ASSERT_EQ(0, login(handle));
        OvaroGetServerTimeRequestMessage request;
        request.ServerType = 2;
        OvaroGetServerTimeResponseMessage response;
        EXPECT_EQ(0, TQP_SendReqAndRecvResp(handle, request, response));
    }
}
