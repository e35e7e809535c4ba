#include "LogCapture.h"
#include "OvaroAddResponseMessage.h"
#include "TestMessages.h"

#include <gtest/gtest.h>

using kestrow::test::LogCapture;

TEST(OvaroMessage, WireTextOfTheBases)
{
    OvaroRequestMessage request;
    request.m_strCmd = "x";
    std::string text;
    ASSERT_EQ(0, request.toString(text));
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"x"})", text);

    OvaroResponseMessage reply;
    reply.m_strCmd = "x";
    ASSERT_EQ(0, reply.toString(text));
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"x","Code":0})", text);

    OvaroAddResponseMessage add;
    add.m_strCmd = "add_role";
    add.m_nID = 12;
    ASSERT_EQ(0, add.toString(text));
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"add_role","Code":0,"Data":{"ID":12}})", text);
    std::string again;
    add.toString(again);
    EXPECT_EQ(text, again);
}

TEST(OvaroMessage, StringValuesAreEscapedOnTheWire)
{
    OvaroTestUserResponseMessage m;
    m.m_strName = std::string("a/b\t\x01", 5);
    std::string text;
    ASSERT_EQ(0, m.toString(text));
    EXPECT_NE(std::string::npos, text.find(R"("Name":"a\/b\t\u0001")")) << text;
}

TEST(OvaroMessage, ClassNameIsTheDynamicClass)
{
    OvaroResponseMessage bare;
    OvaroTestUserResponseMessage derived;
    OvaroMessage& asBase = derived;
    EXPECT_EQ("OvaroResponseMessage", bare.getClassName());
    EXPECT_EQ("OvaroTestUserResponseMessage", asBase.getClassName());
    EXPECT_TRUE(bare.IsType("OvaroResponseMessage"));
    EXPECT_FALSE(asBase.IsType("OvaroResponseMessage"));
    EXPECT_TRUE(asBase.IsType("OvaroTestUserResponseMessage"));
}

namespace {

struct TargetCase {
    const char* name;
    std::string text;
    bool envelopeOnly;
    int rc;
    int code;            // m_nCode afterwards (the object starts with 77)
    const char* version; // m_strVersion afterwards (the object starts with "0.9")
    const char* logged;  // a fragment that must be logged, or nullptr
};

} // namespace

TEST(OvaroMessage, ReadingIntoAnExistingObject)
{
    const TargetCase cases[] = {
        {"full reply", R"({"Version":"2.0","Cmd":"test_user","Code":0,"Data":{"Name":"ann"}})", false, 0, 0, "2.0", nullptr},
        {"no version no cmd", R"({"Code":1})", false, -1103, 77, "0.9", "PATTERN_CHECK_JSON_KEY Version miss match!"},
        {"null version", R"({"Version":null,"Cmd":"test_user"})", false, -1103, 77, "0.9", "Version miss match"},
        {"other command", R"({"Version":"2.0","Cmd":"test_role","Code":5})", false, -1102, 77, "0.9", "cmd=[test_role] p_refMessage.getCmd()=[test_user]"},
        {"code without data", R"({"Version":"2.0","Cmd":"test_user","Code":-3})", false, -1103, -3, "2.0", "Data miss match"},
        {"code without data, envelope only", R"({"Version":"2.0","Cmd":"test_user","Code":-3})", true, 0, -3, "2.0", nullptr},
        {"broken body, envelope only", R"({"Version":"2.0","Cmd":"test_user","Code":1,"Data":{"Age":"x"}})", true, 0, 1, "2.0", nullptr},
        {"no code", R"({"Version":"2.0","Cmd":"test_user","Data":{"Name":"a"}})", false, 0, 77, "2.0", nullptr},
        {"null code", R"({"Version":"2.0","Cmd":"test_user","Code":null,"Data":{"Name":"a"}})", false, 0, 77, "2.0", nullptr},
        {"numeric version", R"({"Version":2,"Cmd":"test_user","Data":{"Name":"a"}})", false, 0, 77, "2", nullptr},
        {"array", R"([1,2])", false, -1101, 77, "0.9", nullptr},
        {"number", "42", false, -1101, 77, "0.9", nullptr},
        {"empty", "", false, -1101, 77, "0.9", nullptr},
        {"truncated", R"({"Version":"1.0","Cmd":"get_us)", false, -1101, 77, "0.9", nullptr},
        {"text code", R"({"Version":"1.0","Cmd":"test_user","Code":"ok"})", false, -1104, 77, "0.9", "Code type mismatch"},
        {"object version", R"({"Version":{},"Cmd":"test_user"})", false, -1104, 77, "0.9", "Version type mismatch"},
        {"code out of range", R"({"Version":"1.0","Cmd":"test_user","Code":4294967296})", false, -1104, 77, "0.9", nullptr},
        {"text where a number is read", R"({"Version":"1.0","Cmd":"test_user","Data":{"Name":"a","Age":"twelve"}})", false, -1104, 77, "1.0", "Age type mismatch"},
        {"number out of range", R"({"Version":"1.0","Cmd":"test_user","Data":{"Name":"a","Age":3000000000}})", false, -1104, 77, "1.0", nullptr},
        {"array where an object is read", R"({"Version":"1.0","Cmd":"test_user","Data":[1]})", false, -1104, 77, "1.0", "Data type mismatch"},
        {"object where a text is read", R"({"Version":"1.0","Cmd":"test_user","Data":{"Name":{}}})", false, -1104, 77, "1.0", nullptr},
        {"number where a list is read", R"({"Version":"1.0","Cmd":"test_user","Data":{"Name":"a","Tags":7}})", false, -1104, 77, "1.0", nullptr},
        {"null required body key", R"({"Version":"1.0","Cmd":"test_user","Data":{"Name":null}})", false, -1103, 77, "1.0", "Name miss match"},
    };
    for (const TargetCase& c : cases) {
        LogCapture log({"MSG", "TQP"});
        OvaroTestUserResponseMessage m;
        m.m_nCode = 77;
        m.m_strVersion = "0.9";
        EXPECT_EQ(c.rc, OvaroMessage::toObject(c.text, m, c.envelopeOnly)) << c.name;
        EXPECT_EQ(c.code, m.m_nCode) << c.name;
        EXPECT_EQ(c.version, m.m_strVersion) << c.name;
        if (c.logged) {
            bool found = log.contains("MSG", c.logged) || log.contains("TQP", c.logged);
            EXPECT_TRUE(found) << c.name << ": no line with " << c.logged;
        }
    }
}

TEST(OvaroMessage, MissingVersionAndCommandLogsVersionOnly)
{
    LogCapture log({"MSG"});
    OvaroTestUserResponseMessage m;
    EXPECT_EQ(-1103, OvaroMessage::toObject(R"({"Data":{}})", m, false));
    ASSERT_EQ(1u, log.texts("MSG").size());
    EXPECT_EQ("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!PATTERN_CHECK_JSON_KEY Version miss match!", log.texts("MSG")[0]);
}

TEST(OvaroMessage, CodeIsStoredInARequestObjectToo)
{
    OvaroTestRoleRequestMessage m;
    EXPECT_EQ(0, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"test_role","Code":9})", m, false));
    EXPECT_EQ(9, m.m_nCode);
}

TEST(OvaroMessage, AFailedParseNeverLogsCredentials)
{
    LogCapture log({"TQP", "MSG"});
    OvaroTestUserResponseMessage m;
    std::string text = R"({"Version":"1.0","Cmd":"user_login","Data":{"User":"ann","Pwd":"hunter2","Token": "t0k3n",)"
                       R"("Password":"s3cret!","Key":12345})";
    text.pop_back(); // broken on purpose
    EXPECT_EQ(-1101, OvaroMessage::toObject(text, m, false));
    std::string all;
    for (const std::string& l : log.lines())
        all += l + "\n";
    EXPECT_EQ(std::string::npos, all.find("hunter2")) << all;
    EXPECT_EQ(std::string::npos, all.find("t0k3n")) << all;
    EXPECT_EQ(std::string::npos, all.find("s3cret")) << all;
    EXPECT_EQ(std::string::npos, all.find("12345")) << all;
    EXPECT_NE(std::string::npos, all.find("Cmd=[user_login]")) << all;
    EXPECT_NE(std::string::npos, all.find("Length=[" + std::to_string(text.size()) + "]")) << all;
    EXPECT_NE(std::string::npos, all.find("\"User\":\"ann\"")) << all;
}

TEST(OvaroMessage, PagedReplyRequiresAllFiveFigures)
{
    LogCapture log({"MSG"});
    OvaroTestLogResponseMessage m;
    const std::string text = R"({"Version":"1.0","Cmd":"test_log","Code":0,"Data":{"PageInfo":)"
                             R"({"Page":1,"Pages":2,"PageSize":10,"TotalSize":15},"List":[]}})";
    EXPECT_EQ(-1103, OvaroMessage::toObject(text, m, false));
    EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY SelfSize miss match!"));
    EXPECT_EQ(1, m.m_nPage);
    EXPECT_EQ(10, m.m_nPageSize);
}
