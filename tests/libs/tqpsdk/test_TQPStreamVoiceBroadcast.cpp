// The voice broadcast stream against the test platform: the start names the
// speakers, the reply's channel states reach the frame callback, audio sent
// on the broadcast handle arrives intact, a refused start is a failure, and
// only one broadcast exists at a time.
#include "OvaroVoiceBroadcastMessage.h"
#include "StreamTestSupport.h"
#include "TQPMessage.h"
#include "TQPStreamManager.h"
#include "TQPVoiceBroadcastStream.h"

#include <Poco/JSON/Array.h>

using namespace streamtest;
using sdktest::waitUntil;

namespace {

class BroadcastTest : public StreamTest {
protected:
    explicit BroadcastTest(const std::string& replies = "") : StreamTest("default", "1", replies) {}

    int openBroadcast(long& handle, Recorder& recorder, std::vector<TQPSpeakDeviceInfo> speakers)
    {
        std::string address = "127.0.0.1";
        std::string user = sdktest::kUser;
        std::string password = sdktest::kPassword;
        int ret = TQP_VoiceBrocastOpen(&address[0], m_platform.port(), &user[0], &password[0], speakers, 103,
                                       &Recorder::onFrame, &Recorder::onEvent, &recorder, handle);
        if (ret == 0)
            opened(handle);
        return ret;
    }

    static std::vector<TQPSpeakDeviceInfo> speakers()
    {
        TQPSpeakDeviceInfo a;
        a.strChannelUID = "SPK_DEV_A_001";
        a.nAudioWorkMode = 1;
        TQPSpeakDeviceInfo b;
        b.strChannelUID = "SPKB_012";
        b.nAudioWorkMode = 2;
        return {a, b};
    }
};

class RefusedBroadcastTest : public BroadcastTest {
protected:
    RefusedBroadcastTest()
        : BroadcastTest(R"("voice_broadcast": {"reply": {"Code": -7, "Data": {"VoiceBroadcastList": [)"
                        R"({"ChannelUID": "SPK_DEV_A_001", "ChannelStatus": 3}]}}})")
    {
    }
};

} // namespace

TEST_F(BroadcastTest, StartReportsTheChannelsAndAudioArrivesIntact)
{
    Recorder recorder;
    long handle = 0;
    ASSERT_EQ(0, openBroadcast(handle, recorder, speakers()));
    const auto states = recorder.frames(handle);
    ASSERT_EQ(2u, states.size());
    EXPECT_STREQ("SPK_DEV_A", states[0].info.szDeviceID);
    EXPECT_EQ(1, states[0].info.nChannelID);
    EXPECT_EQ(0, states[0].info.nSequenceID);
    EXPECT_STREQ("SPKB", states[1].info.szDeviceID);
    EXPECT_EQ(12, states[1].info.nChannelID);
    EXPECT_EQ(0u, states[1].info.nLength);

    const int number = latestStream("broadcast");
    auto info = stream(number)->getObject("broadcast");
    ASSERT_TRUE(info);
    EXPECT_EQ(103, info->getValue<int>("audio_encode_type"));
    EXPECT_EQ(1, info->getValue<int>("rank"));
    auto channels = info->getArray("channels");
    ASSERT_EQ(2u, channels->size());
    EXPECT_EQ("SPKB_012", channels->getElement<std::string>(1));
    EXPECT_EQ(2, info->getArray("audio_work_models")->getElement<int>(1));

    // A second broadcast finds no free client.
    Recorder other;
    long second = 0;
    kestrow::test::LogCapture log({"TQP"});
    EXPECT_EQ(-3, openBroadcast(second, other, speakers()));
    EXPECT_TRUE(log.contains("TQP", "TQP_VoiceBrocastOpen no free client find"));

    std::vector<std::string> payloads;
    for (int i = 0; i < 25; ++i) {
        std::string bytes(160, '\0');
        for (size_t k = 0; k < bytes.size(); ++k)
            bytes[k] = static_cast<char>((k * 13 + static_cast<size_t>(i)) & 0xFF);
        payloads.push_back(bytes);
        ST_SDKAVFrameInfo frame;
        frame.nStreamFormat = 1;
        frame.nESStreamType = 2;
        frame.nEncodeType = 103;
        frame.nSequenceID = 100 + i;
        frame.nTimeStamp = 20000LL * i;
        frame.pszData = &payloads.back()[0];
        frame.nLength = 160;
        ASSERT_EQ(0, sendFrame(handle, frame));
    }
    ASSERT_TRUE(waitUntil([&] { return platformFrames(number, "received").size() >= payloads.size(); }));
    const auto received = platformFrames(number, "received");
    ASSERT_EQ(payloads.size(), received.size());
    for (size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(static_cast<int64_t>(100 + i), received[i].seq);
        EXPECT_EQ(crc32Of(payloads[i]), received[i].crc32);
        EXPECT_EQ(160, received[i].len);
        EXPECT_EQ(20000LL * static_cast<int64_t>(i), received[i].timestamp);
    }

    // Frames the server sends back are delivered with handle id 0 only.
    ITQPClientStream* client = TQPClientStreamMgr::instance()->findeClientByHandle(handle);
    ASSERT_TRUE(client);
    std::string payload = "back";
    for (unsigned short handleId : {0, 1}) {
        TQPMessage message;
        message.getTQPMessageHead().getTQPDataHead().setMessageType(TQPMessageType_Media);
        message.getTQPMessageHead().getTQPMediaHead().setHandleId(handleId);
        message.getTQPMessageHead().getTQPMediaHead().setSequenceID(77 + handleId);
        message.setPayloadData(&payload[0], 4);
        client->handleMedia(message);
    }
    const auto all = recorder.frames(handle);
    ASSERT_EQ(3u, all.size());
    EXPECT_EQ(77, all[2].info.nSequenceID);
    EXPECT_EQ("back", all[2].bytes);
    EXPECT_TRUE(log.contains("TQP", "drop cached frame m_nCurHandleId[0] != frameHandleId[1]"));

    ASSERT_EQ(0, TQP_VoiceBrocastClose(handle));
    EXPECT_EQ(-3, TQP_VoiceBrocastClose(handle));
    auto requests = logEntries("message", "voice_broadcast");
    ASSERT_EQ(2u, requests.size());
    auto head = [](const Poco::JSON::Object::Ptr& e) { return e->getObject("head"); };
    EXPECT_EQ(1, head(requests[0])->getValue<int>("ctrl"));
    EXPECT_EQ(9, head(requests[0])->getObject("route")->getValue<int>("route_type"));
    EXPECT_EQ("1", head(requests[0])->getObject("route")->getValue<std::string>("device_uid"));
    EXPECT_EQ(2, head(requests[1])->getValue<int>("ctrl"));
    EXPECT_EQ(80000001, head(requests[1])->getValue<int64_t>("session_id"));
    EXPECT_EQ(10, head(requests[1])->getObject("route")->getValue<int>("route_type"));
    EXPECT_EQ(5, requests[1]->getObject("body")->getObject("Data")->getValue<int>("Action"));

    // The one client is back in its pool.
    Recorder again;
    ASSERT_EQ(0, openBroadcast(second, again, {}));
    EXPECT_EQ(0u, again.frameCount());
    EXPECT_EQ(0, TQP_VoiceBrocastClose(second));
}

// A start reply with a non-zero "Code" fails the open with that code: no
// channel is reported, the connection is gone and the client is pooled.
TEST_F(RefusedBroadcastTest, NonZeroStartCodeIsAFailure)
{
    Recorder recorder;
    long handle = 0;
    kestrow::test::LogCapture log({"TQP"});
    EXPECT_EQ(-7, openBroadcast(handle, recorder, speakers()));
    EXPECT_EQ(0u, recorder.frameCount());
    EXPECT_TRUE(log.contains("TQP", "TQP_VoiceBrocastOpen  failed, nRet = -7"));
    EXPECT_FALSE(connectionExists(handle));
    EXPECT_EQ(1u, TQPClientStreamMgr::instance()->freeCount(TQPStreamType_VoiceBroadcast));
    EXPECT_EQ(0u, TQPClientStreamMgr::instance()->registeredCount());
}

TEST(VoiceBroadcastChannelUID, SplitsDeviceAndChannel)
{
    struct Case {
        std::string uid;
        int result;
        std::string device;
        int channel;
    } cases[] = {
        {"ABCD_007", 0, "ABCD", 7},
        {"ABCD_000", -1, "ABCD", 0},
        {"ABCD_999", 0, "ABCD", 999},
        {"A_001", 0, "A", 1},
        {"ABCD_xyz", -1, "ABCD", 0},
        {"ABCD", -2, "untouched", -5},
        {std::string(65, 'Z'), -2, "untouched", -5},
        {std::string(60, 'D') + "_012", 0, std::string(60, 'D'), 12},
    };
    for (const Case& c : cases) {
        std::string device = "untouched";
        int channel = -5;
        EXPECT_EQ(c.result, TQPClientVoiceBroadcast::parseChannelUID(c.uid, device, channel)) << c.uid;
        EXPECT_EQ(c.device, device) << c.uid;
        EXPECT_EQ(c.channel, channel) << c.uid;
    }
    // The state record cuts the device id to 32 characters; a UID of a wrong
    // length gives channel 0 and an empty device id.
    ST_SDKAVFrameInfo state;
    TQPClientVoiceBroadcast::fillChannelState(std::string(60, 'D') + "_012", 5, state);
    EXPECT_EQ(std::string(32, 'D'), state.szDeviceID);
    EXPECT_EQ(12, state.nChannelID);
    EXPECT_EQ(5, state.nSequenceID);
    TQPClientVoiceBroadcast::fillChannelState("ABCD", 2, state);
    EXPECT_STREQ("", state.szDeviceID);
    EXPECT_EQ(0, state.nChannelID);
    EXPECT_EQ(2, state.nSequenceID);
}
