// A logged-in connection that the platform drops comes back under the same
// handle, logged in again as the same user, and takes requests again.
#include "ITQPConnectionManager.h"
#include "OvaroMessage.h"
#include "SdkTestSupport.h"
#include "System.h"
#include "TQPClientSDKImpl.h"
#include "TQPConnectionManageInterface.h"

#include <gtest/gtest.h>

using namespace sdktest;

namespace {

class ReLogin : public SdkTest
{
protected:
    ReLogin() : SdkTest(fixtures(R"("get_ovaro_type": {"reply": {"Code": 0}})"), {}, true) {}

    size_t states(int event)
    {
        std::lock_guard<std::mutex> guard(seen().lock);
        size_t n = 0;
        for (auto& s : seen().connectionStates)
            n += s.first == event && s.second == m_handle;
        return n;
    }
    int request()
    {
        OvaroRequestMessage request;
        request.m_strCmd = "get_ovaro_type";
        OvaroResponseMessage response;
        response.m_strCmd = "get_ovaro_type";
        return TQP_SendReqAndRecvResp(m_handle, request, response);
    }
    // Drops the connection and waits for the SDK to notice.
    void dropConnection()
    {
        control(R"({"cmd": "close"})");
        ASSERT_TRUE(waitUntil([&] { return states(TQPSocketEvent_Closed) == 1; }));
    }
    // The SDK clock moves on until the re-login is through.
    bool waitForReLogin()
    {
        return waitUntil([&] {
            if (states(TQPSocketEvent_Connected) == 1)
                return true;
            System::advanceClockForTesting(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return false;
        });
    }
    long m_handle = 0;
};

} // namespace

TEST_F(ReLogin, DroppedConnectionComesBackAndServesRequests)
{
    ASSERT_EQ(0, login(m_handle, 0, kPassword, 2));
    ASSERT_EQ(0, request());
    dropConnection();
    EXPECT_NE(0, request());

    ASSERT_TRUE(waitForReLogin());
    EXPECT_EQ(0, request());
    EXPECT_EQ(0u, TQPClientSDKImpl::getInstance()->reLoginQueueSize());

    // The repeated login is the login's own: same user, authentication type,
    // address and port.
    auto logins = logEntries("message", "user_login");
    ASSERT_EQ(2u, logins.size());
    auto data = logins[1]->getObject("body")->getObject("Data");
    EXPECT_EQ(2, data->getValue<int>("AuthenticationType"));
    EXPECT_EQ("127.0.0.1", data->getValue<std::string>("IP"));
    EXPECT_EQ(m_platform.port(), data->getValue<int>("Port"));
    size_t ok = 0;
    for (auto& entry : logEntries("login"))
        ok += entry->getValue<std::string>("outcome") == "ok";
    EXPECT_EQ(2u, ok);
    EXPECT_EQ(1u, states(TQPSocketEvent_Closed));
}

TEST_F(ReLogin, RedirectedReLoginGoesToTheSslPort)
{
    ASSERT_EQ(0, login(m_handle));
    control(R"({"cmd": "redirect", "on": true})");
    dropConnection();
    ASSERT_TRUE(waitForReLogin());
    EXPECT_EQ(0, request());
    std::string connections = m_platform.command(R"({"cmd": "connections"})");
    EXPECT_NE(std::string::npos, connections.find("\"redirect_port\":true")) << connections;
}

TEST_F(ReLogin, LogoutWhileLostEndsTheReLogin)
{
    ASSERT_EQ(0, login(m_handle));
    dropConnection();
    std::string user = kUser;
    TQP_Logout(&user[0], m_handle);
    EXPECT_EQ(0u, TQPClientSDKImpl::getInstance()->reLoginQueueSize());
    EXPECT_FALSE(TQPClientSDKImpl::getInstance()->hasLoginParam(m_handle));
    System::advanceClockForTesting(12);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(0u, states(TQPSocketEvent_Connected));
    EXPECT_EQ(1u, logEntries("login").size());
}

TEST_F(ReLogin, RefusedKeyAndLoginAreRetriedUntilTheServerAccepts)
{
    ASSERT_EQ(0, login(m_handle));
    control(R"({"cmd": "set_reply", "command": "get_login_key", "reply": {"Code": -9}})");
    dropConnection();
    // Reconnected, the key is refused: the connection keeps asking.
    ASSERT_TRUE(waitUntil([&] {
        System::advanceClockForTesting(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return logEntries("message", "get_login_key").size() >= 3;
    }));
    EXPECT_EQ(0u, states(TQPSocketEvent_Connected));

    // Now the key comes but the login is refused: asked again from the key.
    control(R"({"cmd": "remove_reply", "command": "get_login_key"})");
    control(R"({"cmd": "set_reply", "command": "user_login", "reply": {"Code": -7002}})");
    const size_t logins = logEntries("message", "user_login").size();
    ASSERT_TRUE(waitUntil([&] {
        System::advanceClockForTesting(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return logEntries("message", "user_login").size() >= logins + 2;
    }));
    EXPECT_EQ(0u, states(TQPSocketEvent_Connected));

    control(R"({"cmd": "remove_reply", "command": "user_login"})");
    ASSERT_TRUE(waitForReLogin());
    EXPECT_EQ(0, request());
    EXPECT_EQ(1u, states(TQPSocketEvent_Closed));
}
