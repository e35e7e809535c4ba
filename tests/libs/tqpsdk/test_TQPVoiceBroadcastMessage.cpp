// "voice_broadcast" request and reply: wire texts, the required keys, wrong
// types, and the registry entry.
#include "LogCapture.h"
#include "OvaroVoiceBroadcastMessage.h"

#include <gtest/gtest.h>

#include <memory>

TEST(VoiceBroadcastMessage, WireTexts)
{
    OvaroVoiceBroadcastRequestMessage start;
    start.Action = 4;
    start.Rank = 1;
    start.AudioEncodeType = 103;
    start.VoiceBroadcastList.push_back({"DEV_001", 2, -99999});
    std::string text;
    ASSERT_EQ(0, start.toString(text));
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"voice_broadcast","Data":{"Action":4,"Rank":1,"AudioEncodeType":103,)"
              R"("VoiceBroadcastList":[{"ChannelUID":"DEV_001","AudioWorkModel":2}]}})",
              text);

    OvaroVoiceBroadcastRequestMessage stop;
    stop.Action = 5;
    ASSERT_EQ(0, stop.toString(text));
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"voice_broadcast","Data":{"Action":5,"Rank":-99999,)"
              R"("AudioEncodeType":-99999,"VoiceBroadcastList":[]}})",
              text);
    EXPECT_EQ(31073, OvaroVoiceBroadcastRequestMessage().Action);

    const std::string replyText = R"({"Version":"1.0","Cmd":"voice_broadcast","Code":-3,"Data":{"VoiceBroadcastList":)"
                                  R"([{"ChannelUID":"DEV_001","ChannelStatus":1},{"ChannelUID":"X_002","ChannelStatus":0}]}})";
    OvaroVoiceBroadcastResponseMessage reply;
    ASSERT_EQ(0, OvaroMessage::toObject(replyText, reply, false));
    EXPECT_EQ(-3, reply.getCode());
    ASSERT_EQ(2u, reply.VoiceBroadcastList.size());
    EXPECT_EQ("X_002", reply.VoiceBroadcastList[1].ChannelUID);
    EXPECT_EQ(1, reply.VoiceBroadcastList[0].ChannelStatus);
    ASSERT_EQ(0, reply.toString(text));
    EXPECT_EQ(replyText, text);
}

TEST(VoiceBroadcastMessage, RequiredKeysAndWrongTypes)
{
    struct Case {
        const char* text;
        int result;
        const char* key;
    } cases[] = {
        {R"({"Version":"1.0","Cmd":"voice_broadcast","Code":0})", -1103, "Data"},
        {R"({"Version":"1.0","Cmd":"voice_broadcast","Code":0,"Data":{}})", 0, nullptr},
        {R"({"Version":"1.0","Cmd":"voice_broadcast","Code":0,"Data":{"VoiceBroadcastList":[{"ChannelStatus":1}]}})",
         -1103, "ChannelUID"},
        {R"({"Version":"1.0","Cmd":"voice_broadcast","Code":0,"Data":{"VoiceBroadcastList":[{"ChannelUID":"A_001"}]}})",
         -1103, "ChannelStatus"},
        {R"({"Version":"1.0","Cmd":"voice_broadcast","Code":0,"Data":{"VoiceBroadcastList":{}}})", -1104, nullptr},
        {R"({"Version":"1.0","Cmd":"voice_broadcast","Code":0,"Data":{"VoiceBroadcastList":[3]}})", -1104, nullptr},
        {R"({"Version":"1.0","Cmd":"voice_broadcast","Code":0,"Data":{"VoiceBroadcastList":)"
         R"([{"ChannelUID":"A_001","ChannelStatus":"on"}]}})",
         -1104, nullptr},
        {R"({"Version":"1.0","Cmd":"voice_broadcast","Code":0,"Data":[]})", -1104, nullptr},
        {R"({"Version":"1.0","Cmd":"live","Code":0,"Data":{}})", -1102, nullptr},
    };
    for (const Case& c : cases) {
        kestrow::test::LogCapture log({"MSG"});
        OvaroVoiceBroadcastResponseMessage reply;
        EXPECT_EQ(c.result, OvaroMessage::toObject(c.text, reply, false)) << c.text;
        if (c.key)
            EXPECT_TRUE(log.contains("MSG", std::string("PATTERN_CHECK_JSON_KEY ") + c.key)) << c.text;
        if (c.result != 0)
            EXPECT_TRUE(reply.VoiceBroadcastList.empty()) << c.text;
    }
}

TEST(VoiceBroadcastMessage, RegistryBuildsBothForms)
{
    for (bool isRequest : {true, false}) {
        const std::string text = isRequest
                                     ? R"({"Version":"1.0","Cmd":"voice_broadcast","Data":{"Action":4}})"
                                     : R"({"Version":"1.0","Cmd":"voice_broadcast","Code":0,"Data":{}})";
        OvaroMessage* built = nullptr;
        const int rc = OvaroMessage::toObject(text, built);
        std::unique_ptr<OvaroMessage> message(built);
        EXPECT_EQ(0, rc) << text;
        ASSERT_TRUE(message);
        EXPECT_EQ(isRequest ? "OvaroVoiceBroadcastRequestMessage" : "OvaroVoiceBroadcastResponseMessage",
                  message->getClassName());
    }
}
