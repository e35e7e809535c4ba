// Playback streams of the SDK against the test platform: the controls and
// their handle ids, and the dropping of frames of the old place after a jump.
#include "OvaroPlayBackMessage.h"
#include "StreamTestSupport.h"
#include "TQPStreamManager.h"

#include <Poco/JSON/Array.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

using namespace streamtest;
using sdktest::waitUntil;

namespace {

constexpr const char* kBegin = "2026-01-01 00:00:00";
constexpr const char* kEnd = "2026-01-01 01:00:00";

class PlaybackTest : public StreamTest, public ::testing::WithParamInterface<const char*> {
protected:
    PlaybackTest() : StreamTest(GetParam(), "1") {}

    int openPlayback(long& handle, Recorder& recorder)
    {
        std::string address = "127.0.0.1";
        std::string user = sdktest::kUser;
        std::string password = sdktest::kPassword;
        int ret = TQP_PlayBackOpen(&address[0], m_platform.port(), &user[0], &password[0], kH264, 1, 0,
                                   &Recorder::onFrame, &Recorder::onEvent, kBegin, kEnd, kBegin, &recorder, handle, 3);
        if (ret == 0)
            opened(handle);
        return ret;
    }

    int control(long handle, int action, const std::string& playRecTime = "", int speed = 3)
    {
        OvaroPlayBackRequestMessage request;
        request.Action = action;
        request.Type = 0;
        request.ChannelUID = kH264;
        request.StreamID = 1;
        request.Mode = 0;
        request.Speed = speed;
        request.PlayRecTime = playRecTime;
        OvaroPlayBackResponseMessage response;
        int ret = TQP_PlayBackCtrl(handle, request, response);
        return ret != 0 ? ret : response.getCode();
    }

    // The "HandleId" of each control request the platform received.
    std::vector<int> controlHandleIds(int number)
    {
        std::vector<int> ids;
        auto controls = stream(number)->getArray("controls");
        for (size_t i = 0; controls && i < controls->size(); ++i) {
            auto c = controls->getObject(static_cast<unsigned>(i));
            ids.push_back(c->has("HandleId") ? c->getValue<int>("HandleId") : -1);
        }
        return ids;
    }
};

} // namespace

// While the callback is held on the first frame, frames of the old place
// pile up; after a jump they are dropped with the log line, and what follows
// is the key frame at the jump's time and the pictures after it, each equal
// to its access unit in the file.
TEST_P(PlaybackTest, AJumpDropsTheFramesOfTheOldPlace)
{
    Recorder recorder;
    std::atomic<bool> holding{false};
    std::atomic<bool> jumped{false};
    std::atomic<bool> first{true};
    recorder.hook = [&](const Frame&) {
        if (!first.exchange(false))
            return;
        holding = true;
        waitUntil([&] { return jumped.load(); }, 10000);
    };
    kestrow::test::LogCapture log({"TQP"});
    long handle = 0;
    ASSERT_EQ(0, openPlayback(handle, recorder));
    ASSERT_TRUE(waitUntil([&] { return holding.load(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(0, control(handle, 14, "2026-01-01 00:00:01"));
    jumped = true;
    ASSERT_TRUE(waitUntil([&] { return recorder.frameCount(handle) >= 12; }));
    EXPECT_TRUE(log.contains("TQP", "TQPClientPlayBack::handleMedia drop cached frame m_nCurHandleId[1] != frameHandleId[0]"));
    EXPECT_TRUE(log.contains("TQP", "TQPClientPlayBack::ctrl type[14] m_nCurHandleId[1]"));
    ASSERT_EQ(0, TQP_PlayBackClose(handle, false));

    const int number = latestStream("playback", kH264);
    std::map<int64_t, PlatformFrame> bySeq;
    for (const auto& frame : platformFrames(number, "sent"))
        bySeq[frame.seq] = frame;
    const auto video = fileUnits(kH264, "video_track");
    const auto frames = recorder.frames(handle);
    ASSERT_GE(frames.size(), 12u);
    EXPECT_EQ(0, bySeq.at(frames[0].info.nSequenceID).handleId);
    const PlatformFrame& afterJump = bySeq.at(frames[1].info.nSequenceID);
    EXPECT_EQ(1, afterJump.handleId);
    EXPECT_EQ("video", afterJump.track);
    EXPECT_EQ(25, afterJump.index) << "the key frame at one second";
    EXPECT_EQ(1, frames[1].info.nFrameType);
    int64_t lastSeq = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const PlatformFrame& sent = bySeq.at(frames[i].info.nSequenceID);
        EXPECT_EQ(1, sent.handleId) << "a frame of the old place reached the callback";
        EXPECT_GT(frames[i].info.nSequenceID, lastSeq);
        lastSeq = frames[i].info.nSequenceID;
        if (sent.track == "video")
            EXPECT_EQ(video.at(static_cast<size_t>(sent.index)), frames[i].bytes);
    }
}

// Pause, resume, speeds and a single step keep the handle id; jumps and the
// step back advance it; actions outside 10..20 are refused without a
// request; talk on a playback handle does nothing.
TEST_P(PlaybackTest, ControlsKeepOrAdvanceTheHandleId)
{
    Recorder recorder;
    long handle = 0;
    ASSERT_EQ(0, openPlayback(handle, recorder));
    const int number = latestStream("playback", kH264);
    EXPECT_EQ(0, control(handle, 12));
    EXPECT_EQ(0, control(handle, 13));
    EXPECT_EQ(0, control(handle, 16, "", 4));
    EXPECT_EQ(0, control(handle, 17, "", 9));
    EXPECT_EQ(0, control(handle, 16, "", 3));
    EXPECT_EQ(0, control(handle, 18));
    EXPECT_EQ(0, control(handle, 14, "2026-01-01 00:00:01"));
    EXPECT_EQ(0, control(handle, 15, "2026-01-01 00:00:00"));
    EXPECT_EQ(0, control(handle, 19));
    EXPECT_EQ(0, control(handle, 20, "2026-01-01 00:00:01"));
    EXPECT_EQ(-1, control(handle, 9));
    EXPECT_EQ(-1, control(handle, 21));
    EXPECT_EQ(0, TQP_TalkOpen(handle, 103));
    TQP_TalkClose(handle, false);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}), controlHandleIds(number));
    EXPECT_TRUE(logEntries("message", "talk").empty());
    ASSERT_EQ(0, TQP_PlayBackClose(handle, false));
    // The stop sets the handle id back to 0.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0}), controlHandleIds(number));
    EXPECT_EQ(-3, control(handle, 12));
}

INSTANTIATE_TEST_SUITE_P(MediaSession, PlaybackTest, ::testing::Values("default", "stream"));

namespace {

class RefusedPlaybackTest : public StreamTest {
protected:
    RefusedPlaybackTest() : StreamTest("default", "1", R"("playback": {"reply": {"Code": -7012, "Data": {"IP": "127.0.0.1", "Port": 1}}})") {}
};

} // namespace

// A start reply with a non-zero "Code" fails the open with that code although
// the exchange succeeded; the client goes back to its pool.
TEST_F(RefusedPlaybackTest, StartReplyCodeIsTheResult)
{
    const size_t freeBefore = TQPClientStreamMgr::instance()->freeCount(TQPStreamType_PlayBack);
    kestrow::test::LogCapture log({"TQP"});
    Recorder recorder;
    long handle = 0;
    std::string address = "127.0.0.1";
    std::string user = sdktest::kUser;
    std::string password = sdktest::kPassword;
    EXPECT_EQ(-7012, TQP_PlayBackOpen(&address[0], m_platform.port(), &user[0], &password[0], kH264, 1, 0,
                                      &Recorder::onFrame, &Recorder::onEvent, kBegin, kEnd, kBegin, &recorder, handle,
                                      3));
    EXPECT_TRUE(log.contains("TQP", "PlayBackOpenRequest error, ResultCode = -7012"));
    EXPECT_TRUE(log.contains("TQP", "TQP_PlayBackOpen playBackOpen failed, nRet = -7012"));
    EXPECT_EQ(freeBefore, TQPClientStreamMgr::instance()->freeCount(TQPStreamType_PlayBack));
    EXPECT_EQ(0u, TQPClientStreamMgr::instance()->registeredCount());
    EXPECT_FALSE(connectionExists(handle)) << "the stream connection is still there";
}
