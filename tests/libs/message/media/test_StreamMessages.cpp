// "live", "playback" and "talk".
#include "MediaTestSupport.h"
#include "OvaroPlayBackMessage.h"
#include "OvaroTalkMessage.h"

using namespace media_test;

namespace {

const char* const kLiveUnset = R"("Action":-99999,"Type":-99999,"CMUID":"","ChannelUID":"","StreamID":-99999,)"
                               R"("StreamFormat":-99999,"ESStreamType":-99999,"HandleId":-99999,"WinId":-99999)";
const char* const kPlayUnset = R"("Mode":-99999,"PlayRecTime":"","BeginTime":"","EndTime":"","Speed":-99999)";

std::string liveText(const std::string& data) { return request("live", "{" + data + "}"); }
std::string playText(const std::string& data) { return request("playback", "{" + data + "}"); }

// A playback control: only "Action", "Mode", "HandleId" and the given keys are set.
OvaroPlayBackRequestMessage control(int action, int mode, int handle)
{
    OvaroPlayBackRequestMessage m;
    m.Action = action;
    m.Mode = mode;
    m.HandleId = handle;
    return m;
}

std::string controlText(int action, int mode, int handle, const std::string& playRecTime, int speed)
{
    return playText(R"("Action":)" + std::to_string(action) +
                    R"(,"Type":-99999,"CMUID":"","ChannelUID":"","StreamID":-99999,"StreamFormat":-99999,)"
                    R"("ESStreamType":-99999,"HandleId":)" + std::to_string(handle) +
                    R"(,"WinId":-99999,"Mode":)" + std::to_string(mode) + R"(,"PlayRecTime":")" + playRecTime +
                    R"(","BeginTime":"","EndTime":"","Speed":)" + std::to_string(speed));
}

} // namespace

TEST(LivePlaybackMessages, GoldenWireTexts)
{
    std::vector<Golden> cases = {
        {"live unset", [] { OvaroLiveRequestMessage m; return wire(m); }, liveText(kLiveUnset)},
        {"live start, stream 1, window 7",
         [] {
             OvaroLiveRequestMessage m;
             m.Action = 0;
             m.Type = 4;
             m.ChannelUID = "ch-1";
             m.StreamID = 1;
             m.StreamFormat = 1;
             m.ESStreamType = 1;
             m.WinId = 7;
             return wire(m);
         },
         liveText(R"("Action":0,"Type":4,"CMUID":"","ChannelUID":"ch-1","StreamID":1,"StreamFormat":1,)"
                  R"("ESStreamType":1,"HandleId":-99999,"WinId":7)")},
        {"live stop",
         [] {
             OvaroLiveRequestMessage m;
             m.Action = 1;
             m.Type = 4;
             m.ChannelUID = "ch-1";
             m.StreamID = 2;
             m.StreamFormat = 1;
             m.ESStreamType = 1;
             return wire(m);
         },
         liveText(R"("Action":1,"Type":4,"CMUID":"","ChannelUID":"ch-1","StreamID":2,"StreamFormat":1,)"
                  R"("ESStreamType":1,"HandleId":-99999,"WinId":-99999)")},
        {"playback unset", [] { OvaroPlayBackRequestMessage m; return wire(m); },
         playText(std::string(kLiveUnset) + "," + kPlayUnset)},
        {"playback start, 64-bit window",
         [] {
             OvaroPlayBackRequestMessage m;
             m.Action = 10;
             m.Type = 0;
             m.ChannelUID = "ch-1";
             m.StreamID = 1;
             m.StreamFormat = 1;
             m.ESStreamType = 1;
             m.HandleId = 0;
             m.WinId = 4294967298LL;
             m.Mode = 1;
             m.PlayRecTime = "2024-05-01 08:00:00";
             m.BeginTime = "2024-05-01 08:00:00";
             m.EndTime = "2024-05-01 23:59:59";
             m.Speed = 3;
             return wire(m);
         },
         playText(R"("Action":10,"Type":0,"CMUID":"","ChannelUID":"ch-1","StreamID":1,"StreamFormat":1,)"
                  R"("ESStreamType":1,"HandleId":0,"WinId":4294967298,"Mode":1,)"
                  R"("PlayRecTime":"2024-05-01 08:00:00","BeginTime":"2024-05-01 08:00:00",)"
                  R"("EndTime":"2024-05-01 23:59:59","Speed":3)")},
        {"playback stop",
         [] {
             OvaroPlayBackRequestMessage m;
             m.Action = 11;
             m.Type = 0;
             m.ChannelUID = "ch-1";
             m.StreamID = 1;
             m.StreamFormat = 1;
             m.ESStreamType = 1;
             m.HandleId = 0;
             m.Mode = 0;
             m.Speed = 3;
             return wire(m);
         },
         playText(R"("Action":11,"Type":0,"CMUID":"","ChannelUID":"ch-1","StreamID":1,"StreamFormat":1,)"
                  R"("ESStreamType":1,"HandleId":0,"WinId":-99999,"Mode":0,"PlayRecTime":"","BeginTime":"",)"
                  R"("EndTime":"","Speed":3)")},
        {"pause", [] { auto m = control(12, 0, 2); return wire(m); }, controlText(12, 0, 2, "", -99999)},
        {"resume",
         [] {
             auto m = control(13, 0, 2);
             m.PlayRecTime = "2024-05-01 08:10:00";
             return wire(m);
         },
         controlText(13, 0, 2, "2024-05-01 08:10:00", -99999)},
        {"locate keeps the speed",
         [] {
             auto m = control(14, 1, 3);
             m.PlayRecTime = "2024-05-01 09:00:00";
             m.Speed = 4;
             return wire(m);
         },
         controlText(14, 1, 3, "2024-05-01 09:00:00", 4)},
        {"drag",
         [] {
             auto m = control(15, 0, 4);
             m.PlayRecTime = "2024-05-01 09:30:00";
             return wire(m);
         },
         controlText(15, 0, 4, "2024-05-01 09:30:00", -99999)},
        {"slowest forward speed (1/8)",
         [] {
             auto m = control(16, 0, 4);
             m.Speed = 0;
             return wire(m);
         },
         controlText(16, 0, 4, "", 0)},
        {"fastest forward speed (32)",
         [] {
             auto m = control(16, 0, 4);
             m.Speed = 8;
             return wire(m);
         },
         controlText(16, 0, 4, "", 8)},
        {"fastest backward speed (-32)",
         [] {
             auto m = control(17, 0, 4);
             m.Speed = 13;
             return wire(m);
         },
         controlText(17, 0, 4, "", 13)},
        {"next frame", [] { auto m = control(18, 0, 4); return wire(m); }, controlText(18, 0, 4, "", -99999)},
        {"previous frame", [] { auto m = control(19, 0, 5); return wire(m); }, controlText(19, 0, 5, "", -99999)},
        {"grid locate",
         [] {
             auto m = control(20, 0, 6);
             m.PlayRecTime = "2024-05-01 10:00:00";
             return wire(m);
         },
         controlText(20, 0, 6, "2024-05-01 10:00:00", -99999)},
        {"live reply unset", [] { OvaroLiveResponseMessage m; return wire(m); },
         reply("live", 0, R"({"IP":"","Port":-99999})")},
        {"playback reply",
         [] {
             OvaroPlayBackResponseMessage m;
             m.setCode(-10012);
             m.IP = "10.0.0.2";
             m.Port = 9000;
             return wire(m);
         },
         reply("playback", -10012, R"({"IP":"10.0.0.2","Port":9000})")},
    };
    expectGolden(cases);
}

TEST(LivePlaybackMessages, RequestsReadBackToTheSameText)
{
    const std::string texts[] = {
        playText(R"("Action":10,"Type":0,"CMUID":"","ChannelUID":"ch-1","StreamID":1,"StreamFormat":1,)"
                 R"("ESStreamType":1,"HandleId":0,"WinId":9223372036854775807,"Mode":1,)"
                 R"("PlayRecTime":"2024-05-01 08:00:00","BeginTime":"01\/05\/2024 8am",)"
                 R"("EndTime":"2024-05-01 23:59:59","Speed":3)"),
        controlText(17, 0, 4, "", 9),
    };
    for (const std::string& text : texts) {
        OvaroPlayBackRequestMessage m;
        ASSERT_EQ(0, read(text, m)) << text;
        EXPECT_EQ(text, wire(m));
    }
    OvaroPlayBackRequestMessage m;
    ASSERT_EQ(0, read(texts[0], m));
    EXPECT_EQ(9223372036854775807LL, m.WinId);
    EXPECT_EQ("01/05/2024 8am", m.BeginTime); // times are stored unchecked

    // The live request reads a playback body and ignores the playback keys.
    OvaroLiveRequestMessage live;
    ASSERT_EQ(0, read(R"({"Version":"1.0","Cmd":"live","Data":)" + texts[0].substr(texts[0].find("{\"Action")),
                      live));
    EXPECT_EQ(10, live.Action);
}

TEST(LivePlaybackMessages, MissingKeys)
{
    const std::string nine = R"("Action":12,"Type":0,"CMUID":"c","ChannelUID":"u","StreamID":1,"StreamFormat":1,)"
                             R"("ESStreamType":1,"HandleId":5,"WinId":77)";
    {
        // The nine live keys are stored before the playback keys are looked up.
        OvaroPlayBackRequestMessage m;
        expectMissing(playText(nine + R"(,"Mode":0,"PlayRecTime":"t","BeginTime":"b","EndTime":"e")"), m, "Speed");
        EXPECT_EQ(12, m.Action);
        EXPECT_EQ(77, m.WinId);
        EXPECT_EQ(-99999, m.Mode);
        EXPECT_EQ("", m.PlayRecTime);
    }
    {
        OvaroPlayBackRequestMessage m;
        expectMissing(playText(nine.substr(nine.find("\"Type\"")) + "," + kPlayUnset), m, "Action");
        EXPECT_EQ(request("playback", std::string("{") + kLiveUnset + "," + kPlayUnset + "}"), wire(m));
    }
    {
        OvaroLiveRequestMessage m;
        expectMissing(liveText(R"("Action":0,"Type":4,"CMUID":"","ChannelUID":"u","StreamID":1,"StreamFormat":1,)"
                               R"("ESStreamType":1,"HandleId":null,"WinId":3)"),
                      m, "HandleId");
        EXPECT_EQ(-99999, m.Action);
        EXPECT_EQ("", m.ChannelUID);
    }
    {
        OvaroLiveRequestMessage m;
        expectMissing(request("live", ""), m, "Data");
    }
    struct ReplyCase {
        std::string data;
        const char* key;
    } replies[] = {{"", "Data"}, {R"({"IP":""})", "Port"}, {R"({"Port":1})", "IP"}, {"null", "Data"}};
    for (const ReplyCase& c : replies) {
        OvaroLiveResponseMessage m;
        expectMissing(reply("live", 0, c.data), m, c.key);
        EXPECT_EQ(-99999, m.Port);
    }
}

TEST(LivePlaybackMessages, ReplyReadsWhateverItsCode)
{
    OvaroLiveResponseMessage ok;
    ASSERT_EQ(0, read(reply("live", 0, R"({"IP":"","Port":0})"), ok));
    EXPECT_EQ(0, ok.Port);

    OvaroPlayBackResponseMessage failed;
    ASSERT_EQ(0, read(reply("playback", -10012, R"({"IP":"h","Port":"554"})"), failed));
    EXPECT_EQ(-10012, failed.getCode());
    EXPECT_EQ(554, failed.Port); // a numeric text is taken as its number
}

TEST(LivePlaybackMessages, WrongTypesAreRefusedWithoutChange)
{
    const std::string rest = R"("Type":4,"CMUID":"","ChannelUID":"u","StreamID":1,"StreamFormat":1,)"
                             R"("ESStreamType":1,"HandleId":1,"WinId":3)";
    struct Case {
        std::string text;
        int rc;
    } cases[] = {
        {liveText(R"("Action":"start",)" + rest), -1104},
        {liveText(R"("Action":2147483648,)" + rest), -1104},
        {liveText(R"("Action":{},)" + rest), -1104},
        {request("live", "[1]"), -1104},
        {request("live", R"("text")"), -1104},
    };
    for (const Case& c : cases) {
        kestrow::test::LogCapture log({"MSG"});
        OvaroLiveRequestMessage m;
        EXPECT_EQ(c.rc, read(c.text, m)) << c.text;
        EXPECT_EQ(-99999, m.Action);
        EXPECT_EQ("", m.ChannelUID);
        EXPECT_EQ(1u, log.texts("MSG").size()) << c.text;
    }
    OvaroLiveRequestMessage lenient;
    ASSERT_EQ(0, read(liveText(R"("Action":" 1 ","Type":4,"CMUID":1001,"ChannelUID":"u","StreamID":1,)"
                               R"("StreamFormat":1,"ESStreamType":1,"HandleId":1,"WinId":"4294967298")"),
                      lenient));
    EXPECT_EQ(1, lenient.Action);
    EXPECT_EQ("1001", lenient.CMUID);
    EXPECT_EQ(4294967298LL, lenient.WinId);
}

TEST(TalkMessages, GoldenWireTexts)
{
    std::vector<Golden> cases = {
        {"start with G.711 mu-law",
         [] {
             OvaroTalkRequestMessage m;
             m.Action = 0;
             m.Type = 0;
             m.StreamFormat = 1;
             m.ESStreamType = 2;
             m.AudioEncodeType = 102;
             return wire(m);
         },
         request("talk", R"({"Action":0,"Type":0,"CMUID":"","ChannelUID":"","StreamFormat":1,"ESStreamType":2,)"
                         R"("AudioEncodeType":102,"Rank":-99999})")},
        {"stop",
         [] {
             OvaroTalkRequestMessage m;
             m.Action = 1;
             m.Type = 4;
             m.StreamFormat = 1;
             m.ESStreamType = 2;
             return wire(m);
         },
         request("talk", R"({"Action":1,"Type":4,"CMUID":"","ChannelUID":"","StreamFormat":1,"ESStreamType":2,)"
                         R"("AudioEncodeType":-99999,"Rank":-99999})")},
        {"reply", [] { OvaroTalkResponseMessage m; return wire(m); }, reply("talk", 0, "")},
    };
    expectGolden(cases);

    OvaroTalkRequestMessage back;
    ASSERT_EQ(0, read(cases[0].text, back));
    EXPECT_EQ(cases[0].text, wire(back));
}

TEST(TalkMessages, MissingKeyAndReplyCode)
{
    OvaroTalkRequestMessage m;
    expectMissing(request("talk", R"({"Action":0,"Type":0,"CMUID":"","ChannelUID":"","StreamFormat":1,)"
                                  R"("ESStreamType":2,"AudioEncodeType":103})"),
                  m, "Rank");
    EXPECT_EQ(-99999, m.Action);
    EXPECT_EQ(-99999, m.AudioEncodeType);

    OvaroTalkResponseMessage refused;
    ASSERT_EQ(0, read(reply("talk", -4010, R"({"ignored":true})"), refused));
    EXPECT_EQ(-4010, refused.getCode());
}
