// "get_media_server" and "get_server_time".
#include "MediaTestSupport.h"
#include "OvaroGetMediaServerMessage.h"
#include "OvaroGetServerTimeMessage.h"

#include <Poco/Logger.h>

using namespace media_test;

namespace {

const char* const kSecret = "s3cr3t-Pa55";

std::string mediaServerReply(const std::string& data, int code = 0)
{
    return reply("get_media_server", code, data);
}

} // namespace

TEST(MediaServerMessages, GoldenWireTexts)
{
    std::vector<Golden> cases = {
        {"request unset", [] { OvaroGetMediaServerRequestMessage m; return wire(m); },
         request("get_media_server",
                 R"({"ServerType":-99999,"CMUID":"","ChannelUID":"","StreamID":-99999,"StreamType":1})")},
        {"request for a recorded stream",
         [] {
             OvaroGetMediaServerRequestMessage m;
             m.ServerType = 0;
             m.ChannelUID = "ch-9";
             m.StreamID = 2;
             m.StreamType = 2;
             return wire(m);
         },
         request("get_media_server", R"({"ServerType":0,"CMUID":"","ChannelUID":"ch-9","StreamID":2,"StreamType":2})")},
        {"reply unset: Port before IP", [] { OvaroGetMediaServerResponseMessage m; return wire(m); },
         mediaServerReply(R"({"Port":-99999,"IP":"","UserName":"","Password":"","P2PUUID":"","ChannelUID":""})")},
        {"reply",
         [] {
             OvaroGetMediaServerResponseMessage m;
             m.IP = "127.0.0.1";
             m.Port = 6001;
             m.UserName = "doz";
             m.Password = kSecret;
             m.ChannelUID = "ch-9@doz";
             return wire(m);
         },
         mediaServerReply(R"({"Port":6001,"IP":"127.0.0.1","UserName":"doz","Password":"s3cr3t-Pa55",)"
                          R"("P2PUUID":"","ChannelUID":"ch-9@doz"})")},
    };
    expectGolden(cases);

    OvaroGetMediaServerResponseMessage back;
    ASSERT_EQ(0, read(cases[3].text, back));
    EXPECT_EQ(cases[3].text, wire(back));
    EXPECT_EQ(kSecret, back.Password);
}

TEST(MediaServerMessages, OptionalKeysKeepTheirValues)
{
    OvaroGetMediaServerRequestMessage requestMessage;
    ASSERT_EQ(0, read(request("get_media_server", R"({"ServerType":0,"CMUID":"","ChannelUID":"c","StreamID":"3"})"),
                      requestMessage));
    EXPECT_EQ(1, requestMessage.StreamType);
    EXPECT_EQ(3, requestMessage.StreamID);

    OvaroGetMediaServerResponseMessage replyMessage;
    replyMessage.P2PUUID = "kept";
    // An address followed by a blank is kept as it came.
    ASSERT_EQ(0, read(mediaServerReply(R"({"IP":"127.0.0.1 ","Port":1,"UserName":"u","Password":"p","ChannelUID":null})"),
                      replyMessage));
    EXPECT_EQ("127.0.0.1 ", replyMessage.IP);
    EXPECT_EQ("kept", replyMessage.P2PUUID);
    EXPECT_EQ("", replyMessage.ChannelUID);
}

TEST(MediaServerMessages, MissingKeysChangeNothing)
{
    OvaroGetMediaServerRequestMessage requestMessage;
    expectMissing(request("get_media_server", R"({"ServerType":0,"ChannelUID":"c","StreamID":1,"StreamType":2})"),
                  requestMessage, "CMUID");
    EXPECT_EQ(-99999, requestMessage.ServerType);
    EXPECT_EQ(1, requestMessage.StreamType);

    struct Case {
        std::string data;
        const char* key;
    } cases[] = {
        {R"({"IP":"h","Port":1,"UserName":"u"})", "Password"},
        {R"({"Port":1,"UserName":"u","Password":"p"})", "IP"},
        {"", "Data"},
    };
    for (const Case& c : cases) {
        OvaroGetMediaServerResponseMessage m;
        m.IP = "before";
        expectMissing(mediaServerReply(c.data, -1), m, c.key);
        EXPECT_EQ("before", m.IP);
        EXPECT_EQ(-99999, m.Port);
        EXPECT_EQ("", m.UserName);
    }
}

TEST(MediaServerMessages, PasswordNeverReachesTheLog)
{
    // Refused bodies of every kind, each carrying the password; every logger
    // that the message layer writes to is captured at its most verbose level.
    const std::string bodies[] = {
        mediaServerReply(R"({"IP":"h","Port":"x","UserName":"u","Password":"s3cr3t-Pa55"})"),
        mediaServerReply(R"({"IP":"h","UserName":"u","Password":"s3cr3t-Pa55"})"),
        mediaServerReply(R"({"IP":"h","Port":1,"UserName":"u","Password":{"v":"s3cr3t-Pa55"}})"),
        mediaServerReply(R"({"IP":"h","Port":1,"UserName":"u","Password":"s3cr3t-Pa55")"),
        R"({"Version":"1.0","Cmd":"get_media_server","Code":0,"Data":{"Password":"s3cr3t-Pa55")",
    };
    kestrow::test::LogCapture log({"MSG", "TQP", "CU"});
    for (const char* name : {"MSG", "TQP", "CU"})
        Poco::Logger::get(name).setLevel(Poco::Message::PRIO_TRACE);
    for (const std::string& body : bodies) {
        OvaroGetMediaServerResponseMessage m;
        EXPECT_NE(0, read(body, m)) << body;
        OvaroMessage* built = nullptr;
        EXPECT_NE(0, OvaroMessage::toObject(body, built)) << body;
        delete built;
    }
    EXPECT_FALSE(log.lines().empty());
    for (const std::string& line : log.lines())
        EXPECT_EQ(std::string::npos, line.find(kSecret)) << line;
}

TEST(ServerTimeMessages, GoldenWireTextsAndReading)
{
    std::vector<Golden> cases = {
        {"request unset", [] { OvaroGetServerTimeRequestMessage m; return wire(m); },
         request("get_server_time", R"({"ServerType":-99999})")},
        {"request for the CMU",
         [] {
             OvaroGetServerTimeRequestMessage m;
             m.ServerType = 2;
             return wire(m);
         },
         request("get_server_time", R"({"ServerType":2})")},
        {"reply unset", [] { OvaroGetServerTimeResponseMessage m; return wire(m); },
         reply("get_server_time", 0, R"({"ServerTime":""})")},
        {"reply",
         [] {
             OvaroGetServerTimeResponseMessage m;
             m.ServerTime = "2024-02-29 23:59:59";
             return wire(m);
         },
         reply("get_server_time", 0, R"({"ServerTime":"2024-02-29 23:59:59"})")},
    };
    expectGolden(cases);

    struct ReadCase {
        std::string data;
        std::string time;
    } reads[] = {{R"({"ServerTime":""})", ""}, {R"({"ServerTime":"29.02.2024 11pm"})", "29.02.2024 11pm"},
                 {R"({"ServerTime":20240229})", "20240229"}};
    for (const ReadCase& c : reads) {
        OvaroGetServerTimeResponseMessage m;
        ASSERT_EQ(0, read(reply("get_server_time", 0, c.data), m)) << c.data;
        EXPECT_EQ(c.time, m.ServerTime);
    }

    OvaroGetServerTimeRequestMessage numericText;
    ASSERT_EQ(0, read(request("get_server_time", R"({"ServerType":"2"})"), numericText));
    EXPECT_EQ(2, numericText.ServerType);
}

TEST(ServerTimeMessages, MissingAndWrongKeys)
{
    struct Case {
        std::string text;
        const char* key;
    } missing[] = {
        {reply("get_server_time", 0, ""), "Data"},
        {reply("get_server_time", 0, "{}"), "ServerTime"},
        {reply("get_server_time", 0, R"({"ServerTime":null})"), "ServerTime"},
    };
    for (const Case& c : missing) {
        OvaroGetServerTimeResponseMessage m;
        expectMissing(c.text, m, c.key);
        EXPECT_EQ("", m.ServerTime);
    }
    OvaroGetServerTimeRequestMessage requestMessage;
    expectMissing(request("get_server_time", "{}"), requestMessage, "ServerType");

    for (const char* data : {R"({"ServerType":"two"})", R"({"ServerType":[2]})", R"({"ServerType":2.5e10})"}) {
        OvaroGetServerTimeRequestMessage m;
        EXPECT_EQ(-1104, read(request("get_server_time", data), m)) << data;
        EXPECT_EQ(-99999, m.ServerType);
    }
}
