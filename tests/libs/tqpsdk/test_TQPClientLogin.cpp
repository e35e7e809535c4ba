// Login and logout against the test platform: the key exchange and proof,
// each failure, the -4012 redirection with its fallback, and what is logged.
#include "SdkTestSupport.h"
#include "TQPClientSDKImpl.h"

#include <gtest/gtest.h>

using namespace sdktest;

namespace {

class Login : public SdkTest
{
};

class LoginRedirect : public SdkTest
{
protected:
    LoginRedirect() : SdkTest(fixtures(), {}, true) {}
};

long loggedInConnections(kestrow::test::PlatformProcess& platform, const std::string& user)
{
    std::string reply = platform.command(R"({"cmd": "connections"})");
    long count = 0;
    for (size_t at = reply.find("\"user\":\"" + user + "\""); at != std::string::npos;
         at = reply.find("\"user\":\"" + user + "\"", at + 1))
        ++count;
    return count;
}

} // namespace

TEST_F(Login, SucceedsWithUserIdServerUidAndLoginParameter)
{
    kestrow::test::LogCapture& log = capture();
    long handle = 0;
    long userId = 0;
    std::string serverUid;
    std::string address = "127.0.0.1";
    std::string user = kUser;
    std::string pwd = kPassword;
    ASSERT_EQ(0, TQP_Login(&address[0], m_platform.port(), &user[0], &pwd[0], handle, userId, serverUid, 2));
    EXPECT_GT(handle, 0);
    EXPECT_EQ(kUserId, userId);
    EXPECT_EQ(kServerUid, serverUid);
    EXPECT_TRUE(TQPClientSDKImpl::getInstance()->hasLoginParam(handle));
    EXPECT_EQ(1, loggedInConnections(m_platform, kUser));

    // The login request names the server as given and the caller's
    // authentication type; the platform masks the proof and the key.
    auto logins = logEntries("message", "user_login");
    ASSERT_EQ(1u, logins.size());
    auto data = logins[0]->getObject("body")->getObject("Data");
    EXPECT_EQ("127.0.0.1", data->getValue<std::string>("IP"));
    EXPECT_EQ(m_platform.port(), data->getValue<int>("Port"));
    EXPECT_EQ(2, data->getValue<int>("AuthenticationType"));
    EXPECT_EQ(1, data->getValue<int>("Type"));
    EXPECT_TRUE(data->getValue<bool>("Forced"));

    // Neither the password nor its cipher text reaches the log.
    const std::string cipher = TQP_TransEncrypt(kPassword);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(std::string::npos, line.find(kPassword)) << line;
        EXPECT_EQ(std::string::npos, line.find(cipher.substr(0, 12))) << line;
    }
    EXPECT_TRUE(log.contains("TQP", "TQPClientLogin::login success"));

    std::string name = kUser;
    TQP_Logout(&name[0], handle);
    EXPECT_FALSE(TQPClientSDKImpl::getInstance()->hasLoginParam(handle));
    // The connection (state 1) does not wait for the logout reply and is
    // deleted at once: the platform sees the connection end, and the logout
    // request when it left before the socket closed.
    ASSERT_TRUE(waitUntil([&] { return logEntries("closed").size() == 1; }));
    for (auto& logout : logEntries("logout"))
        EXPECT_EQ(0, logout->getValue<int>("code"));
}

TEST_F(Login, FailuresReturnTheCodeAndLeaveNothingBehind)
{
    struct Case {
        const char* name;
        std::string setUp;  // platform command before the login, or empty
        const char* password;
        int code;
    };
    const std::vector<Case> cases = {
        {"wrong password", "", "not-the-password", -7002},
        {"key refused", R"({"cmd": "set_reply", "command": "get_login_key", "reply": {"Code": -9}})", kPassword, -9},
        {"login refused without body",
         R"({"cmd": "set_reply", "command": "user_login", "reply": {"Code": -6100}})", kPassword, -6100},
    };
    for (const Case& c : cases) {
        if (!c.setUp.empty())
            control(c.setUp);
        long handle = 5;
        EXPECT_EQ(c.code, login(handle, 0, c.password)) << c.name;
        EXPECT_EQ(0, handle) << c.name;
        control(R"({"cmd": "remove_reply", "command": "get_login_key"})");
        control(R"({"cmd": "remove_reply", "command": "user_login"})");
    }
    EXPECT_EQ(0, loggedInConnections(m_platform, kUser));
    // Every failed handshake closes its connection.
    EXPECT_TRUE(waitUntil([&] { return logEntries("closed").size() == cases.size(); }));

    std::string address = "127.0.0.1";
    std::string user = "nobody";
    std::string pwd = "x";
    long handle = 0;
    long userId = 0;
    std::string serverUid;
    EXPECT_EQ(-7001, TQP_Login(&address[0], m_platform.port(), &user[0], &pwd[0], handle, userId, serverUid, 0));
    EXPECT_EQ(-1, TQP_Login(nullptr, m_platform.port(), &user[0], &pwd[0], handle, userId, serverUid, 0));
    EXPECT_EQ(-1, TQP_Login(&address[0], 0, &user[0], &pwd[0], handle, userId, serverUid, 0));
}

TEST_F(Login, RefusedConnectionGives4004)
{
    // A port that was just free: nobody listens there.
    kestrow::test::PlatformProcess gone;
    ASSERT_TRUE(gone.ready());
    const int port = gone.port();
    gone.stop();
    long handle = 0;
    EXPECT_EQ(-4004, login(handle, port));
}

TEST_F(Login, KeyReplyThatNeverComesTimesOut)
{
    control(R"({"cmd": "set_reply", "command": "get_login_key", "never_reply": true})");
    long handle = 0;
    const int before = seen().blockEvents.load();
    EXPECT_EQ(-4010, login(handle));
    // The wait lets the client process its events after every sleep but the last.
    EXPECT_GE(seen().blockEvents.load() - before, 160);
}

TEST_F(LoginRedirect, FollowsTheSslPortAndGoesThereDirectlyNextTime)
{
    ASSERT_GT(m_platform.redirectPort(), 0);
    control(R"({"cmd": "redirect", "on": true})");
    long first = 0;
    ASSERT_EQ(0, login(first));
    TQPClientSDKImpl* sdk = TQPClientSDKImpl::getInstance();
    EXPECT_TRUE(sdk->getUsingSSLFlag());
    int sslPort = 0;
    ASSERT_TRUE(sdk->findIPPortAndSSLPort("127.0.0.1:" + std::to_string(m_platform.port()), sslPort));
    EXPECT_EQ(m_platform.redirectPort(), sslPort);

    auto redirected = [&] {
        size_t n = 0;
        for (auto& entry : logEntries("login"))
            n += entry->getValue<std::string>("outcome") == "redirected";
        return n;
    };
    EXPECT_EQ(1u, redirected());
    long second = 0;
    ASSERT_EQ(0, login(second));
    EXPECT_EQ(1u, redirected());  // straight to the SSL port
    EXPECT_EQ(2, loggedInConnections(m_platform, kUser));
}

TEST_F(LoginRedirect, FallsBackToThePlainPortWhenTheSslPortFails)
{
    control(R"({"cmd": "redirect", "on": true, "count": 1})");
    long first = 0;
    ASSERT_EQ(0, login(first));
    control(R"({"cmd": "redirect_port", "open": false})");

    long second = 0;
    ASSERT_EQ(0, login(second));
    TQPClientSDKImpl* sdk = TQPClientSDKImpl::getInstance();
    EXPECT_FALSE(sdk->getUsingSSLFlag());
    int sslPort = 0;
    EXPECT_FALSE(sdk->findIPPortAndSSLPort("127.0.0.1:" + std::to_string(m_platform.port()), sslPort));
}

TEST_F(LoginRedirect, PlainFailureOtherThanRedirectMakesNoFurtherAttempt)
{
    long handle = 0;
    EXPECT_EQ(-7002, login(handle, 0, "wrong"));
    EXPECT_EQ(1u, logEntries("login").size());
    EXPECT_FALSE(TQPClientSDKImpl::getInstance()->getUsingSSLFlag());
}

TEST(SslPortTable, KeySeparatesAddressAndPort)
{
    EXPECT_NE(TQPClientSDKImpl::sslKey("1.2.3.4", 15), TQPClientSDKImpl::sslKey("1.2.3.41", 5));
    TQPClientSDKImpl* sdk = TQPClientSDKImpl::getInstance();
    sdk->clearIPPortAndSSLPort();
    sdk->addIPPortAndSSLPort(TQPClientSDKImpl::sslKey("1.2.3.4", 15), 443);
    sdk->addIPPortAndSSLPort(TQPClientSDKImpl::sslKey("1.2.3.4", 15), 8443);  // the first entry stays
    int port = 0;
    EXPECT_FALSE(sdk->findIPPortAndSSLPort(TQPClientSDKImpl::sslKey("1.2.3.41", 5), port));
    ASSERT_TRUE(sdk->findIPPortAndSSLPort(TQPClientSDKImpl::sslKey("1.2.3.4", 15), port));
    EXPECT_EQ(443, port);
    sdk->clearIPPortAndSSLPort();
}
