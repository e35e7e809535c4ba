// Live and talk streams of the SDK against the test platform, in both media
// session modes: the frames that reach the callback are the file's access
// units in order with their heads; talk frames reach the platform intact; a
// lost stream connection is reported once; 64 streams deliver at once.
#include "ITQPConnectionManager.h"
#include "OvaroLiveRequestMessage.h"
#include "StreamTestSupport.h"
#include "TQPConnectionManageInterface.h"
#include "TQPMessage.h"
#include "TQPStreamManager.h"

#include <Poco/JSON/Array.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace streamtest;
using sdktest::waitUntil;

namespace {

class LiveStreamTest : public StreamTest, public ::testing::WithParamInterface<const char*> {
protected:
    LiveStreamTest() : StreamTest(GetParam()) {}
};

struct Codec {
    const char* channel;
    int videoEncodeType;
    int audioEncodeType;
};

} // namespace

// Each delivered frame matches the frame the platform sent under the same
// sequence id (head fields and CRC) and the access unit of the file it was
// cut from, byte for byte; pictures and sound each arrive in file order.
TEST_P(LiveStreamTest, FramesAreTheFilesAccessUnitsInOrderWithTheirHeads)
{
    for (const Codec& codec : {Codec{kH264, 1, 103}, Codec{kH265, 7, 102}}) {
        SCOPED_TRACE(codec.channel);
        Recorder recorder;
        long handle = 0;
        ASSERT_EQ(0, openLive(codec.channel, handle, recorder));
        ASSERT_NE(0, handle);
        ASSERT_TRUE(waitUntil([&] { return recorder.frameCount(handle) >= 120; }));
        ASSERT_EQ(0, TQP_LiveClose(handle, false));
        const size_t afterClose = recorder.frameCount(handle);

        const int number = latestStream("live", codec.channel);
        ASSERT_GE(number, 0);
        const auto sent = platformFrames(number, "sent");
        const auto video = fileUnits(codec.channel, "video_track");
        const auto audio = fileUnits(codec.channel, "audio_track");
        ASSERT_FALSE(video.empty());
        ASSERT_FALSE(audio.empty());
        std::map<int64_t, PlatformFrame> bySeq;
        for (const auto& frame : sent)
            bySeq[frame.seq] = frame;

        const auto frames = recorder.frames(handle);
        ASSERT_EQ(afterClose, frames.size()) << "a frame reached the callback after close returned";
        int64_t lastSeq = 0;
        size_t pictures = 0;
        for (const auto& frame : frames) {
            const ST_SDKAVFrameInfo& info = frame.info;
            ASSERT_EQ(1u, bySeq.count(info.nSequenceID)) << info.nSequenceID;
            const PlatformFrame& expected = bySeq[info.nSequenceID];
            EXPECT_EQ(lastSeq + 1, info.nSequenceID) << "frames lost or out of order";
            lastSeq = info.nSequenceID;
            EXPECT_EQ(expected.es, info.nESStreamType);
            EXPECT_EQ(expected.encodeType, info.nEncodeType);
            EXPECT_EQ(expected.frameType, info.nFrameType);
            EXPECT_EQ(expected.timestamp, info.nTimeStamp);
            EXPECT_EQ(expected.len, static_cast<int64_t>(info.nLength));
            EXPECT_EQ(expected.crc32, crc32Of(frame.bytes));
            EXPECT_EQ(std::string(GetParam()) == "stream" ? 80000001 : 0, expected.sessionId);
            const auto& units = expected.track == "video" ? video : audio;
            ASSERT_LT(expected.index, static_cast<int>(units.size()));
            EXPECT_EQ(units[static_cast<size_t>(expected.index)], frame.bytes) << "frame " << info.nSequenceID;
            EXPECT_EQ(1, info.nStreamFormat);
            EXPECT_EQ(1, info.nChannelID);
            EXPECT_EQ(1, info.nStreamID);
            EXPECT_EQ(1024, info.nBitRate);
            EXPECT_STREQ("", info.szDeviceID);
            if (info.nESStreamType == 1) {
                EXPECT_EQ(codec.videoEncodeType, info.nEncodeType);
                EXPECT_EQ(320, info.nVideoWidth);
                EXPECT_EQ(240, info.nVideoHeight);
                EXPECT_EQ(25, info.nFrameRate);
                ++pictures;
            } else {
                EXPECT_EQ(codec.audioEncodeType, info.nEncodeType);
            }
        }
        EXPECT_GT(pictures, 30u);
    }
}

// The start goes with session control 1, every later request of the stream
// (talk included) with 2 and the server's session id; the stop request
// carries the channel and stream id of the open.
TEST_P(LiveStreamTest, RequestsOfAStreamFollowTheSessionAndCarryTheStreamKeys)
{
    Recorder recorder;
    long handle = 0;
    ASSERT_EQ(0, openLive(kH264, handle, recorder));
    EXPECT_EQ(0, TQP_TalkOpen(handle, 103));
    EXPECT_EQ(0, TQP_TalkClose(handle, false));
    ASSERT_EQ(0, TQP_LiveClose(handle, false));

    auto live = logEntries("message", "live");
    auto talk = logEntries("message", "talk");
    ASSERT_EQ(2u, live.size());
    ASSERT_EQ(2u, talk.size());
    auto head = [](const Poco::JSON::Object::Ptr& entry) { return entry->getObject("head"); };
    EXPECT_EQ(1, head(live[0])->getValue<int>("ctrl"));
    EXPECT_EQ(0, head(live[0])->getValue<int64_t>("session_id"));
    for (const auto& entry : {talk[0], talk[1], live[1]}) {
        EXPECT_EQ(2, head(entry)->getValue<int>("ctrl"));
        EXPECT_EQ(80000001, head(entry)->getValue<int64_t>("session_id"));
    }
    auto route = head(live[0])->getObject("route");
    ASSERT_TRUE(route);
    EXPECT_EQ(3, route->getValue<int>("route_type"));
    EXPECT_EQ(4, head(live[1])->getObject("route")->getValue<int>("route_type"));
    auto stop = live[1]->getObject("body")->getObject("Data");
    EXPECT_EQ(1, stop->getValue<int>("Action"));
    EXPECT_EQ(kH264, stop->getValue<std::string>("ChannelUID"));
    EXPECT_EQ(1, stop->getValue<int>("StreamID"));
    EXPECT_EQ(-99999, stop->getValue<int64_t>("WinId"));
    auto start = live[0]->getObject("body")->getObject("Data");
    EXPECT_EQ(7, start->getValue<int64_t>("WinId"));
    EXPECT_EQ(4, start->getValue<int>("Type"));
    auto talkStart = talk[0]->getObject("body")->getObject("Data");
    EXPECT_EQ(103, talkStart->getValue<int>("AudioEncodeType"));
    EXPECT_EQ(2, talkStart->getValue<int>("ESStreamType"));
}

// Talk frames sent with TQP_SendMediaData on the stream handle arrive at the
// platform with their bytes and heads.
TEST_P(LiveStreamTest, TalkFramesArriveAtThePlatformIntact)
{
    Recorder recorder;
    long handle = 0;
    ASSERT_EQ(0, openLive(kH264, handle, recorder));
    ASSERT_EQ(0, TQP_TalkOpen(handle, 103));
    const int number = latestStream("live", kH264);
    std::vector<std::string> payloads;
    for (int i = 0; i < 40; ++i) {
        std::string bytes(160 + i, '\0');
        for (size_t k = 0; k < bytes.size(); ++k)
            bytes[k] = static_cast<char>((k * 31 + static_cast<size_t>(i) * 7) & 0xFF);
        payloads.push_back(bytes);
        ST_SDKAVFrameInfo frame;
        frame.nStreamFormat = 1;
        frame.nESStreamType = 2;
        frame.nEncodeType = 103;
        frame.nSequenceID = i + 1;
        frame.nTimeStamp = 1000000LL * i;
        frame.nFrameRate = 50;
        frame.pszData = &payloads.back()[0];
        frame.nLength = static_cast<uint32_t>(payloads.back().size());
        ASSERT_EQ(0, sendFrame(handle, frame));
    }
    ASSERT_TRUE(waitUntil([&] { return platformFrames(number, "received").size() >= payloads.size(); }));
    const auto received = platformFrames(number, "received");
    ASSERT_EQ(payloads.size(), received.size());
    for (size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(static_cast<int64_t>(i + 1), received[i].seq);
        EXPECT_EQ(static_cast<int64_t>(payloads[i].size()), received[i].len);
        EXPECT_EQ(crc32Of(payloads[i]), received[i].crc32);
        EXPECT_EQ(2, received[i].es);
        EXPECT_EQ(103, received[i].encodeType);
        EXPECT_EQ(1000000LL * static_cast<int64_t>(i), received[i].timestamp);
    }
    ST_SDKAVFrameInfo empty;
    EXPECT_EQ(-1, TQP_SendMediaData(handle, empty));
    TQP_TalkClose(handle, false);
    ASSERT_EQ(0, TQP_LiveClose(handle, false));
}

// The platform dropping the stream's connection reports the stream lost (4)
// once; the stream is closed and pooled, its handle is dead.
TEST_P(LiveStreamTest, LosingTheStreamConnectionReportsTheStreamLostOnce)
{
    TQPClientStreamMgr* streams = TQPClientStreamMgr::instance();
    const size_t freeBefore = streams->freeCount(TQPStreamType_Live);
    Recorder recorder;
    long handle = 0;
    ASSERT_EQ(0, openLive(kH264, handle, recorder));
    ASSERT_TRUE(waitUntil([&] { return recorder.frameCount(handle) > 5; }));
    const int number = latestStream("live", kH264);
    control(R"({"cmd": "drop_stream", "stream": )" + std::to_string(number) + "}");
    auto lost = [&] {
        auto events = recorder.events(handle);
        return std::count(events.begin(), events.end(), static_cast<int>(TQPSocketEvent_Closed));
    };
    ASSERT_TRUE(waitUntil([&] { return lost() >= 1; }));
    ASSERT_TRUE(waitUntil([&] { return streams->freeCount(TQPStreamType_Live) == freeBefore; }));
    EXPECT_EQ(1, lost());
    EXPECT_EQ(-3, TQP_LiveClose(handle, false));
    const size_t frames = recorder.frameCount(handle);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(frames, recorder.frameCount(handle));
    EXPECT_EQ(1, lost());
}

namespace {

// At the files' own pace: 64 streams of pictures and sound.
class ManyStreamsTest : public StreamTest, public ::testing::WithParamInterface<const char*> {
protected:
    ManyStreamsTest() : StreamTest(GetParam(), "1") {}
};

} // namespace

// 64 live streams at once, on 64 connections, all deliver pictures.
TEST_P(ManyStreamsTest, SixtyFourLiveStreamsAllDeliver)
{
    constexpr int kStreams = 64;
    Recorder recorder;
    std::vector<long> handles(kStreams, 0);
    for (int i = 0; i < kStreams; ++i)
        ASSERT_EQ(0, openLive(i % 2 ? kH265 : kH264, handles[static_cast<size_t>(i)], recorder)) << i;
    for (long handle : handles)
        EXPECT_TRUE(waitUntil([&] { return recorder.frameCount(handle) >= 20; })) << handle;
    for (long handle : handles) {
        const auto frames = recorder.frames(handle);
        for (size_t i = 1; i < frames.size(); ++i)
            ASSERT_EQ(frames[i - 1].info.nSequenceID + 1, frames[i].info.nSequenceID) << handle;
    }
    for (long handle : handles)
        EXPECT_EQ(0, TQP_LiveClose(handle, false));
    EXPECT_EQ(0u, TQPClientStreamMgr::instance()->registeredCount());
}

INSTANTIATE_TEST_SUITE_P(MediaSession, LiveStreamTest, ::testing::Values("default", "stream"));
INSTANTIATE_TEST_SUITE_P(MediaSession, ManyStreamsTest, ::testing::Values("default", "stream"));

namespace {

class LiveStreamEdgeTest : public StreamTest {};

} // namespace

// A refused start returns the server's code, logs out, leaves no registry
// entry and no callback; closing a handle twice gives 0, then -3.
TEST_F(LiveStreamEdgeTest, RefusedStartAndDoubleClose)
{
    TQPClientStreamMgr* streams = TQPClientStreamMgr::instance();
    const size_t freeBefore = streams->freeCount(TQPStreamType_Live);
    Recorder recorder;
    long handle = 0;
    kestrow::test::LogCapture log({"TQP"});
    EXPECT_EQ(-10012, openLive("CH_NO_MEDIA_001", handle, recorder));
    EXPECT_TRUE(log.contains("TQP", "TQPClientLive::open liveCtrl error, nRet = -10012"));
    EXPECT_TRUE(log.contains("TQP", "TQP_LiveOpen liveOpen failed, nRet = -10012"));
    EXPECT_EQ(freeBefore, streams->freeCount(TQPStreamType_Live));
    EXPECT_EQ(0u, streams->registeredCount());
    EXPECT_FALSE(connectionExists(handle)) << "the stream connection is still there";
    EXPECT_EQ(0u, recorder.frameCount());

    ASSERT_EQ(0, openLive(kH264, handle, recorder));
    EXPECT_EQ(0, TQP_LiveClose(handle, false));
    EXPECT_EQ(-3, TQP_LiveClose(handle, false));
    EXPECT_TRUE(log.contains("TQP", "TQPClientStreamMgr::close, client not find p_hConnectionHandle = " +
                                        std::to_string(handle)));
    EXPECT_EQ(-3, TQP_TalkOpen(handle, 103));
    EXPECT_EQ(-3, TQP_TalkClose(handle, false));
    EXPECT_EQ(freeBefore, streams->freeCount(TQPStreamType_Live));
}

// close() returns only once a frame callback that runs on a consumer thread
// has ended, and no callback starts after it.
TEST_F(LiveStreamEdgeTest, CloseWaitsForARunningCallback)
{
    Recorder recorder;
    std::atomic<bool> inside{false};
    std::atomic<bool> entered{false};
    recorder.hook = [&](const Frame&) {
        if (entered.exchange(true))
            return;
        inside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        inside = false;
    };
    long handle = 0;
    ASSERT_EQ(0, openLive(kH264, handle, recorder));
    ASSERT_TRUE(waitUntil([&] { return inside.load(); }));
    ASSERT_EQ(0, TQP_LiveClose(handle, false));
    EXPECT_FALSE(inside.load());
    const size_t frames = recorder.frameCount(handle);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(frames, recorder.frameCount(handle));
}

// Closing the stream from inside its own frame callback neither deadlocks
// nor delivers further frames.
TEST_F(LiveStreamEdgeTest, CloseFromInsideTheFrameCallback)
{
    Recorder recorder;
    std::atomic<long> handle{0};
    std::atomic<int> result{1};
    recorder.hook = [&](const Frame& frame) {
        if (result.load() == 1 && handle.load() != 0)
            result = TQP_LiveClose(frame.handle, false);
    };
    long opened = 0;
    ASSERT_EQ(0, openLive(kH264, opened, recorder));
    handle = opened;
    ASSERT_TRUE(waitUntil([&] { return result.load() != 1; }));
    EXPECT_EQ(0, result.load());
    ASSERT_TRUE(waitUntil([&] { return TQPClientStreamMgr::instance()->registeredCount() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return !connectionExists(opened); }));
    const size_t frames = recorder.frameCount(opened);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(frames, recorder.frameCount(opened));
}

namespace {

class UnknownSessionTest : public StreamTest {
protected:
    UnknownSessionTest() : StreamTest("stream") {}
};

} // namespace

// The platform streams a second channel on a second session of the stream's
// connection; once the client has forgotten that session, its frames are
// dropped with a log line while the stream's own frames keep coming and the
// stream is not reported lost.
TEST_F(UnknownSessionTest, MediaOfAnUnknownSessionIsDroppedAndTheStreamGoesOn)
{
    Recorder recorder;
    long handle = 0;
    ASSERT_EQ(0, openLive(kH264, handle, recorder));
    ASSERT_TRUE(waitUntil([&] { return recorder.frameCount(handle) > 5; }));

    ITQPConnectionManager* table = TQPConnectionManageInterface::getInterface()->getCommandManager();
    ASSERT_TRUE(table);
    long second = 0;
    ASSERT_EQ(0, table->newSession(handle, second, true));
    OvaroLiveRequestMessage start;
    start.Action = 0;
    start.Type = 4;
    start.ChannelUID = kH265;
    start.StreamID = 2;
    std::string json;
    ASSERT_EQ(0, start.toString(json));
    unsigned cseq = 0;
    ASSERT_EQ(0, table->getNextCSeq(handle, cseq));
    TQPMessage request;
    ITQPClientTransaction::buildRequest(request, cseq, json, 0, TQPSessionCtrlType_Open);
    ASSERT_EQ(0, table->sendMessage(handle, second, request));
    TQPMessage reply;
    ASSERT_TRUE(waitUntil([&] { return table->recvMessage(handle, second, TQPMessageType_Response, cseq, reply) == 0; }));
    EXPECT_EQ(80000002u, reply.getTQPMessageHead().getTQPDataHead().getSessionID());
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& frame : recorder.frames(handle))
            if (frame.info.nEncodeType == 7)
                return true;
        return false;
    })) << "the second session's frames, while it is known";

    kestrow::test::LogCapture log({"TQP"});
    table->delSession(handle, second);
    ASSERT_TRUE(waitUntil([&] { return log.contains("TQP", "TQPMsgStateMachine::recvMediaData m_pCurrentSession == NULL!"); }));
    auto pictures = [&](int encodeType) {
        size_t n = 0;
        for (const auto& frame : recorder.frames(handle))
            n += frame.info.nEncodeType == encodeType;
        return n;
    };
    const size_t h264 = pictures(1);
    const size_t h265 = pictures(7);
    ASSERT_TRUE(waitUntil([&] { return pictures(1) >= h264 + 20; })) << "the stream went silent";
    EXPECT_LE(pictures(7), h265 + 2) << "frames of the forgotten session were delivered";
    const auto events = recorder.events(handle);
    EXPECT_EQ(0, std::count(events.begin(), events.end(), static_cast<int>(TQPSocketEvent_Closed)));
    EXPECT_EQ(0, TQP_LiveClose(handle, false));
}
