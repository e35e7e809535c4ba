#pragma once
// Streams of the SDK against the test platform's media: the media made once
// per test program with ffmpeg, a recorder of what the stream callbacks saw,
// and the platform's own view of its streams and their frames.
#include "SdkTestSupport.h"
#include "TQPClientAPI.h"

#include <Poco/JSON/Object.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace streamtest {

constexpr const char* kH264 = "CH_H264_001";
constexpr const char* kH265 = "CH_H265_001";

// The folder with <kH264>.h264/.g711u and <kH265>.h265/.g711a, made on first
// use (2 s of 320x240 at 25 pictures/s, a key frame every 25).
const std::string& mediaDir();

// One frame as the callback saw it.
struct Frame {
    long handle = 0;
    ST_SDKAVFrameInfo info;
    std::string bytes;
};

// Collects frames and events of any number of streams.
class Recorder {
public:
    static int onFrame(long handle, ST_SDKAVFrameInfo* frame, void* user);
    static int onEvent(long handle, TQPSocketEventType event, void* user);

    std::vector<Frame> frames(long handle = 0);
    size_t frameCount(long handle = 0);
    std::vector<int> events(long handle = 0);
    // Called inside the frame callback, before the frame is kept.
    std::function<void(const Frame&)> hook;

private:
    std::mutex m_lock;
    std::vector<Frame> m_frames;
    std::vector<std::pair<long, int>> m_events;
};

// One frame the platform sent or received ("stream_frames").
struct PlatformFrame {
    int n = 0;
    int64_t seq = 0;
    int es = 0;
    int encodeType = 0;
    int frameType = 0;
    int64_t timestamp = 0;
    int handleId = 0;
    int64_t len = 0;
    uint32_t crc32 = 0;
    int64_t sessionId = 0;
    std::string track;
    int index = -1;
};

uint32_t crc32Of(const std::string& bytes);
Poco::JSON::Object::Ptr parseObject(const std::string& text);

// The SDK and a platform streaming from mediaDir() at the given pace and
// media session mode ("default" or "stream").
class StreamTest : public sdktest::SdkTest {
protected:
    explicit StreamTest(const std::string& mediaSession = "default", const std::string& rate = "4",
                        const std::string& replies = "");

    // Streams still open when a test ends (a failed assertion) are closed
    // before the SDK stops.
    void TearDown() override;
    void opened(long handle) { m_opened.push_back(handle); }

    int openLive(const std::string& channel, long& handle, Recorder& recorder);
    // Sends one frame, trying again while the connection still writes the
    // previous one (the transport keeps one frame in flight).
    int sendFrame(long handle, const ST_SDKAVFrameInfo& frame);
    // The platform's number of the latest stream of the kind (and channel).
    int latestStream(const std::string& kind, const std::string& channel = "");
    Poco::JSON::Object::Ptr stream(int number);
    std::vector<PlatformFrame> platformFrames(int number, const std::string& direction);
    // The access units of a channel's track ("video_track"/"audio_track"),
    // cut from the file where the platform's frame list says.
    // Whether the SDK's connection table still holds the connection.
    static bool connectionExists(long handle);
    std::vector<std::string> fileUnits(const std::string& channel, const std::string& track);

    std::vector<long> m_opened;
};

} // namespace streamtest
