#include "LogCapture.h"
#include "LoginTestSupport.h"
#include "OvaroLoginKeyMessage.h"
#include "OvaroMessageMap.h"
#include "OvaroUserLoginMessage.h"

#include <functional>
#include <memory>

using kestrow::test::LogCapture;
using namespace logintest;

namespace {

struct Golden {
    const char* name;
    std::function<std::unique_ptr<OvaroMessage>()> make;  // filled message
    std::string text;
};

std::unique_ptr<OvaroMessage> filledLogin(const std::string& ip, int port)
{
    auto m = std::make_unique<OvaroLoginRequestMessage>();
    m->m_strUser = "dXNlcg==";
    m->m_nType = 1;
    m->m_strValue = "0123456789abcdef0123456789abcdef";
    m->m_strKey = "k-1";
    m->m_bForced = true;
    m->m_strIP = ip;
    m->m_nPort = port;
    m->m_nAuthenticationType = 0;
    return m;
}

const std::vector<Golden>& goldens()
{
    static const std::vector<Golden> table = {
        {"key request", [] { return std::make_unique<OvaroLoginKeyRequestMessage>(); },
         R"({"Version":"1.0","Cmd":"get_login_key"})"},
        {"key reply",
         [] {
             auto m = std::make_unique<OvaroLoginKeyResponseMessage>();
             m->setCode(0);
             m->setKey("9f86d081884c7d65");
             return m;
         },
         reply("get_login_key", R"({"Key":"9f86d081884c7d65"})")},
        {"fresh login request", [] { return std::make_unique<OvaroLoginRequestMessage>(); },
         request("user_login", R"({"User":"","Type":-99999,"Token":"","Value":"","Key":"","Forced":false,"AuthenticationType":-99999})")},
        {"login request", [] { return filledLogin("10.0.0.5", 10086); },
         request("user_login", R"({"User":"dXNlcg==","Type":1,"Token":"","Value":"0123456789abcdef0123456789abcdef",)"
                               R"("Key":"k-1","Forced":true,"IP":"10.0.0.5","Port":10086,"AuthenticationType":0})")},
        {"login request without address", [] { return filledLogin("", 0); },
         request("user_login", R"({"User":"dXNlcg==","Type":1,"Token":"","Value":"0123456789abcdef0123456789abcdef",)"
                               R"("Key":"k-1","Forced":true,"AuthenticationType":0})")},
        {"login reply",
         [] {
             auto m = std::make_unique<OvaroLoginResponseMessage>();
             m->setCode(0);
             m->m_nUserID = 42;
             m->m_strServerUid = "CMU_000000000001";
             return m;
         },
         reply("user_login", R"({"UserID":42,"ServerUid":"CMU_000000000001","SSLPort":-99999})")},
        {"logout request",
         [] {
             auto m = std::make_unique<OvaroLogoutRequestMessage>();
             m->m_strUser = "dXNlcg==";
             return m;
         },
         request("user_logout", R"({"User":"dXNlcg=="})")},
        {"logout reply",
         [] {
             auto m = std::make_unique<OvaroLogoutResponseMessage>();
             m->setCode(0);
             return m;
         },
         R"({"Version":"1.0","Cmd":"user_logout","Code":0})"},
        {"forced logout",
         [] {
             auto m = std::make_unique<OvaroUserLogoutNotifyMessage>();
             m->m_strUser = "ann";
             m->m_nReason = -6201;
             return m;
         },
         request("notify_user_logout", R"({"User":"ann","Reason":-6201})")},
    };
    return table;
}

} // namespace

TEST(OvaroUserLoginMessages, WriteGoldenTexts)
{
    for (const Golden& g : goldens()) {
        auto m = g.make();
        EXPECT_EQ(g.text, wire(*m)) << g.name;
    }
}

TEST(OvaroUserLoginMessages, ReadGoldenTextsBackToTheSameText)
{
    for (const Golden& g : goldens()) {
        OvaroMessage* read = nullptr;
        ASSERT_EQ(0, OvaroMessage::toObject(g.text, read)) << g.name;
        std::unique_ptr<OvaroMessage> owned(read);
        auto expected = g.make();
        EXPECT_EQ(expected->getClassName(), read->getClassName()) << g.name;
        // Only what was read is written back; a fresh login request reads
        // "Port" and "IP" as absent and writes them absent again.
        EXPECT_EQ(g.text, wire(*read)) << g.name;
    }
}

TEST(OvaroUserLoginMessages, ReadFieldsAndTextForms)
{
    OvaroLoginRequestMessage login;
    ASSERT_EQ(0, OvaroMessage::toObject(request("user_login", R"({"User":7,"Type":1,"Token":"t","Value":"v","Key":12,"Forced":true,"Port":15,"IP":"1.2.3.4"})"),
                                        login, false));
    EXPECT_EQ("7", login.m_strUser);
    EXPECT_EQ("12", login.m_strKey);
    EXPECT_EQ(15, login.m_nPort);
    EXPECT_EQ("1.2.3.4", login.m_strIP);
    EXPECT_EQ(-99999, login.m_nAuthenticationType);
    EXPECT_TRUE(login.m_bForced);

    OvaroLoginResponseMessage redirect;
    ASSERT_EQ(0, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"user_login","Code":-4012,"Data":{"UserID":-99999,"ServerUid":"","SSLPort":10443}})",
                                        redirect, false));
    EXPECT_EQ(-4012, redirect.getCode());
    EXPECT_EQ(10443, redirect.m_nSSLPort);

    OvaroLoginResponseMessage noSsl;
    ASSERT_EQ(0, OvaroMessage::toObject(reply("user_login", R"({"UserID":3,"ServerUid":"CMU_1"})"), noSsl, false));
    EXPECT_EQ(-99999, noSsl.m_nSSLPort);
    EXPECT_EQ(3, noSsl.m_nUserID);

    OvaroLoginKeyResponseMessage key;
    ASSERT_EQ(0, OvaroMessage::toObject(reply("get_login_key", R"({"Key":12})"), key, false));
    EXPECT_EQ("12", key.m_strKey);
}

TEST(OvaroUserLoginMessages, MissingRequiredKeysLeaveTheMessageUnchanged)
{
    struct Case {
        const char* name;
        std::function<OvaroMessage*()> make;
        std::string text;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"login without Forced", [] { return new OvaroLoginRequestMessage; },
         request("user_login", R"({"User":"u","Type":1,"Token":"","Value":"v","Key":"k"})"), "Forced"},
        {"login without User", [] { return new OvaroLoginRequestMessage; },
         request("user_login", R"({"Type":1,"Token":"","Value":"v","Key":"k","Forced":true})"), "User"},
        {"login without Data", [] { return new OvaroLoginRequestMessage; }, R"({"Version":"1.0","Cmd":"user_login"})",
         "Data"},
        {"login reply without UserID", [] { return new OvaroLoginResponseMessage; },
         reply("user_login", R"({"ServerUid":"CMU_1","SSLPort":1})"), "UserID"},
        {"key reply without Key", [] { return new OvaroLoginKeyResponseMessage; }, reply("get_login_key", "{}"), "Key"},
        {"logout without User", [] { return new OvaroLogoutRequestMessage; }, request("user_logout", "{}"), "User"},
        {"forced logout without Reason", [] { return new OvaroUserLogoutNotifyMessage; },
         request("notify_user_logout", R"({"User":"ann"})"), "Reason"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<OvaroMessage> m(c.make());
        const std::string before = wire(*m);
        LogCapture log({"MSG"});
        EXPECT_EQ(-1103, OvaroMessage::toObject(c.text, *m, false)) << c.name;
        EXPECT_TRUE(log.contains("MSG", std::string("PATTERN_CHECK_JSON_KEY ") + c.key + " miss match!")) << c.name;
        EXPECT_EQ(before, wire(*m)) << c.name;
    }

    // Present keys of a login request that misses "Forced" are not stored.
    OvaroLoginRequestMessage login;
    OvaroMessage::toObject(request("user_login", R"({"User":"u","Type":1,"Token":"t","Value":"v","Key":"k"})"), login, false);
    EXPECT_EQ("", login.m_strUser);
    EXPECT_EQ(-99999, login.m_nType);
}

TEST(OvaroUserLoginMessages, MissingDataObjectWithoutLogLine)
{
    struct Case {
        std::function<OvaroMessage*()> make;
        std::string text;
        int code;
    };
    const std::vector<Case> cases = {
        {[] { return new OvaroLoginKeyResponseMessage; }, R"({"Version":"1.0","Cmd":"get_login_key","Code":0})", -1},
        {[] { return new OvaroLoginKeyResponseMessage; }, R"({"Version":"1.0","Cmd":"get_login_key","Code":0,"Data":5})", -1},
        {[] { return new OvaroLogoutRequestMessage; }, R"({"Version":"1.0","Cmd":"user_logout"})", -1103},
        {[] { return new OvaroUserLogoutNotifyMessage; }, R"({"Version":"1.0","Cmd":"notify_user_logout","Data":[]})", -1103},
    };
    for (const Case& c : cases) {
        std::unique_ptr<OvaroMessage> m(c.make());
        LogCapture log({"MSG"});
        EXPECT_EQ(c.code, OvaroMessage::toObject(c.text, *m, false)) << c.text;
        EXPECT_FALSE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY")) << c.text;
    }
}

TEST(OvaroUserLoginMessages, WrongTypesFailWithoutThrowing)
{
    const std::vector<std::pair<std::function<OvaroMessage*()>, std::string>> cases = {
        {[] { return new OvaroLoginRequestMessage; },
         request("user_login", R"({"User":"u","Type":"one","Token":"","Value":"v","Key":"k","Forced":true})")},
        {[] { return new OvaroLoginRequestMessage; },
         request("user_login", R"({"User":"u","Type":1,"Token":"","Value":"v","Key":"k","Forced":{"a":1}})")},
        {[] { return new OvaroLoginRequestMessage; },
         request("user_login", R"({"User":"u","Type":1,"Token":"","Value":"v","Key":"k","Forced":true,"Port":[1]})")},
        {[] { return new OvaroLoginResponseMessage; }, reply("user_login", R"({"UserID":"x","ServerUid":"s"})")},
        {[] { return new OvaroLoginResponseMessage; }, reply("user_login", R"({"UserID":1,"SSLPort":{}})")},
        {[] { return new OvaroUserLogoutNotifyMessage; }, request("notify_user_logout", R"({"User":"ann","Reason":"why"})")},
        {[] { return new OvaroLoginRequestMessage; }, R"({"Version":"1.0","Cmd":"user_login","Data":"text"})"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<OvaroMessage> m(c.first());
        EXPECT_GT(0, OvaroMessage::toObject(c.second, *m, false)) << c.second;
    }
}

TEST(OvaroUserLoginMessages, RegistryBuildsEachForm)
{
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"get_login_key", "OvaroLoginKeyRequestMessage", "OvaroLoginKeyResponseMessage"},
        {"user_login", "OvaroLoginRequestMessage", "OvaroLoginResponseMessage"},
        {"user_logout", "OvaroLogoutRequestMessage", "OvaroLogoutResponseMessage"},
        {"notify_user_logout", "OvaroUserLogoutNotifyMessage", "OvaroResponseMessage"},
    };
    for (const auto& [cmd, requestClass, replyClass] : cases) {
        OvaroMessage* built = nullptr;
        OvaroMessage::toObject(R"({"Version":"1.0","Cmd":")" + cmd + R"("})", built);
        std::unique_ptr<OvaroMessage> req(built);
        ASSERT_NE(nullptr, req) << cmd;
        EXPECT_EQ(requestClass, req->getClassName()) << cmd;
        built = nullptr;
        OvaroMessage::toObject(R"({"Version":"1.0","Cmd":")" + cmd + R"(","Code":-7002})", built);
        std::unique_ptr<OvaroMessage> rep(built);
        ASSERT_NE(nullptr, rep) << cmd;
        EXPECT_EQ(replyClass, rep->getClassName()) << cmd;
    }
}
