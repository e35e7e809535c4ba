#include "LogCapture.h"
#include "OvaroMessage1.h"
#include "OvaroMessageMap.h"
#include "OvaroMessageMap1.h"
#include "TestMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using kestrow::test::LogCapture;

namespace {

class OvaroMessageMapTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestMessages(); }
};

struct Built {
    int rc;
    std::unique_ptr<OvaroMessage> message;
};

Built build(const std::string& text, bool second = false)
{
    OvaroMessage* out = nullptr;
    int rc = second ? OvaroMessage1::toObject1(text, out) : OvaroMessage::toObject(text, out);
    return {rc, std::unique_ptr<OvaroMessage>(out)};
}

} // namespace

TEST_F(OvaroMessageMapTest, CodePicksTheRequestOrTheReplyClass)
{
    struct Case {
        std::string text;
        int rc;
        const char* className;
    } cases[] = {
        {R"({"Version":"1.0","Cmd":"test_alarm_notify","Data":{"AlarmID":4}})", 0, "OvaroTestAlarmNotifyMessage"},
        // With "Code" the same command is a bare reply whose body is not read.
        {R"({"Version":"1.0","Cmd":"test_alarm_notify","Code":0,"Data":{"AlarmID":"not read"}})", 0, "OvaroResponseMessage"},
        {R"({"Version":"1.0","Cmd":"test_channel_notify","Code":0,"Data":{"Channel":9}})", 0, "OvaroTestChannelNotifyMessage"},
        {R"({"Version":"1.0","Cmd":"test_channel_notify","Data":{"Channel":"x"}})", 0, "OvaroRequestMessage"},
        {R"({"Version":"1.0","Cmd":"test_channel_notify","Code":null,"Data":{}})", 0, "OvaroRequestMessage"},
        // A body without its required key still gives the object, to be deleted by the caller.
        {R"({"Version":"1.0","Cmd":"test_user","Code":3})", -1103, "OvaroTestUserResponseMessage"},
    };
    for (const Case& c : cases) {
        Built b = build(c.text);
        EXPECT_EQ(c.rc, b.rc) << c.text;
        ASSERT_TRUE(b.message) << c.text;
        EXPECT_EQ(c.className, b.message->getClassName()) << c.text;
    }
    Built alarm = build(cases[0].text);
    EXPECT_EQ(4, static_cast<OvaroTestAlarmNotifyMessage*>(alarm.message.get())->m_nAlarmID);
    EXPECT_EQ("test_alarm_notify", alarm.message->getCmd());
    Built failed = build(R"({"Version":"3.1","Cmd":"test_user","Code":3})");
    EXPECT_EQ(3, failed.message->m_nCode);
    EXPECT_EQ("3.1", failed.message->m_strVersion);
}

TEST_F(OvaroMessageMapTest, UnknownCommandGivesMinusFiveAndOneLogLine)
{
    for (bool withCode : {false, true}) {
        LogCapture log({"MSG"});
        std::string text = withCode ? R"({"Version":"1.0","Cmd":"no_such","Code":0})" : R"({"Version":"1.0","Cmd":"no_such"})";
        Built b = build(text);
        EXPECT_EQ(-5, b.rc);
        EXPECT_FALSE(b.message);
        ASSERT_EQ(1u, log.texts("MSG").size());
        EXPECT_EQ(std::string("[OvaroMessageMap::find] not find cmd=no_such request=") + (withCode ? "0" : "1"),
                  log.texts("MSG")[0]);
    }
}

TEST_F(OvaroMessageMapTest, SecondRegistryTakesWhatTheFirstDoesNotKnow)
{
    const std::string text = R"({"Version":"1.0","Cmd":"test_plate","Data":{"Plate":"AB123"}})";
    EXPECT_EQ(-5, build(text).rc);
    Built b = build(text, true);
    ASSERT_EQ(0, b.rc);
    EXPECT_EQ("AB123", static_cast<OvaroTestPlateRequestMessage*>(b.message.get())->m_strPlate);
    EXPECT_EQ(-5, build(R"({"Version":"1.0","Cmd":"test_user","Code":0})", true).rc);
}

TEST_F(OvaroMessageMapTest, EnvelopeFailuresCreateNothing)
{
    for (const char* text : {R"({"Cmd":"test_user","Code":0})", "[]", "", R"({"Version":"1","Cmd":"test_user","Code":"x"})"}) {
        OvaroMessage* out = nullptr;
        EXPECT_LT(OvaroMessage::toObject(text, out), 0) << text;
        EXPECT_EQ(nullptr, out) << text;
    }
}

TEST_F(OvaroMessageMapTest, ReRegistrationReplacesThePairAndSharedClassesRegisterOnce)
{
    LogCapture log({"MSG"});
    OvaroMessageMap1& map = OvaroMessageMap1::getInstance();
    map.registInvokMessageClass<OvaroTestPlateRequestMessage, OvaroResponseMessage>("test_replaced");
    map.registInvokMessageClass<OvaroTestPlateRequestMessage, OvaroTestPlateResponseMessage>("test_replaced");
    map.registInvokMessageClass<OvaroTestPlateRequestMessage, OvaroTestPlateResponseMessage>("test_shared");
    EXPECT_TRUE(log.texts("MSG").empty());
    Built b = build(R"({"Version":"1.0","Cmd":"test_replaced","Code":0,"Data":{"Count":2}})", true);
    ASSERT_EQ(0, b.rc);
    EXPECT_EQ("OvaroTestPlateResponseMessage", b.message->getClassName());

    // A class that is the request class of one command and the reply class of
    // another is refused by the factory the second time, and still works.
    map.registInvokMessageClass<OvaroTestPlateResponseMessage, OvaroResponseMessage>("test_reverse");
    EXPECT_TRUE(log.contains("MSG", "[OvaroMessageMap1::registInvokMessageClass failed]"));
    Built r = build(R"({"Version":"1.0","Cmd":"test_reverse","Data":{"Count":1}})", true);
    ASSERT_EQ(0, r.rc);
    EXPECT_EQ("OvaroTestPlateResponseMessage", r.message->getClassName());
}

TEST_F(OvaroMessageMapTest, BuildsOnSeveralThreadsAtOnce)
{
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 500; ++i) {
                int id = t * 1000 + i;
                Built b = build(R"({"Version":"1.0","Cmd":"test_alarm_notify","Data":{"AlarmID":)" + std::to_string(id) + "}}");
                auto* m = dynamic_cast<OvaroTestAlarmNotifyMessage*>(b.message.get());
                if (b.rc != 0 || !m || m->m_nAlarmID != id)
                    ++wrong;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(0, wrong.load());
}
