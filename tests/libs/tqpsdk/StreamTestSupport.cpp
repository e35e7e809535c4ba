#include "StreamTestSupport.h"

#include "ITQPConnectionManager.h"
#include "TQPConnectionManageInterface.h"

#include <Poco/Checksum.h>
#include <Poco/JSON/Array.h>
#include <Poco/JSON/Parser.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <sstream>

namespace streamtest {

const std::string& mediaDir()
{
    // Made once per process and removed when it ends.
    static kestrow::test::TempDir dir;
    static const std::string path = [] {
        const std::string command = "python3 '" + kestrow::test::sourceDir() +
                                    "/tests/support/platform/make_media.py' '" + dir.path() +
                                    "' --seconds 2 --size 320x240 --rate 25 --gop 25 > /dev/null";
        if (std::system(command.c_str()) != 0)
            ADD_FAILURE() << "make_media.py failed: " << command;
        return dir.path();
    }();
    return path;
}

int Recorder::onFrame(long handle, ST_SDKAVFrameInfo* frame, void* user)
{
    auto* self = static_cast<Recorder*>(user);
    Frame kept;
    kept.handle = handle;
    kept.info = *frame;
    if (frame->pszData)
        kept.bytes.assign(frame->pszData, frame->nLength);
    kept.info.pszData = nullptr;
    if (self->hook)
        self->hook(kept);
    std::lock_guard<std::mutex> guard(self->m_lock);
    self->m_frames.push_back(std::move(kept));
    return 0;
}

int Recorder::onEvent(long handle, TQPSocketEventType event, void* user)
{
    auto* self = static_cast<Recorder*>(user);
    std::lock_guard<std::mutex> guard(self->m_lock);
    self->m_events.emplace_back(handle, static_cast<int>(event));
    return 0;
}

std::vector<Frame> Recorder::frames(long handle)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<Frame> out;
    for (const auto& frame : m_frames)
        if (handle == 0 || frame.handle == handle)
            out.push_back(frame);
    return out;
}

size_t Recorder::frameCount(long handle)
{
    std::lock_guard<std::mutex> guard(m_lock);
    size_t n = 0;
    for (const auto& frame : m_frames)
        if (handle == 0 || frame.handle == handle)
            ++n;
    return n;
}

std::vector<int> Recorder::events(long handle)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<int> out;
    for (const auto& event : m_events)
        if (handle == 0 || event.first == handle)
            out.push_back(event.second);
    return out;
}

uint32_t crc32Of(const std::string& bytes)
{
    Poco::Checksum sum(Poco::Checksum::TYPE_CRC32);
    sum.update(bytes.data(), static_cast<unsigned>(bytes.size()));
    return sum.checksum();
}

Poco::JSON::Object::Ptr parseObject(const std::string& text)
{
    try {
        Poco::JSON::Parser parser;
        return parser.parse(text).extract<Poco::JSON::Object::Ptr>();
    } catch (...) {
        return new Poco::JSON::Object;
    }
}

StreamTest::StreamTest(const std::string& mediaSession, const std::string& rate, const std::string& replies)
    : SdkTest(sdktest::fixtures(replies),
              {"--media-dir", mediaDir(), "--media-rate", rate, "--media-session", mediaSession})
{
}

void StreamTest::TearDown()
{
    for (long handle : m_opened)
        TQP_LiveClose(handle, false);
    SdkTest::TearDown();
}

int StreamTest::openLive(const std::string& channel, long& handle, Recorder& recorder)
{
    std::string address = "127.0.0.1";
    std::string user = sdktest::kUser;
    std::string password = sdktest::kPassword;
    int ret = TQP_LiveOpen(&address[0], m_platform.port(), &user[0], &password[0], channel, 1, &Recorder::onFrame,
                           &Recorder::onEvent, &recorder, handle, 7);
    if (ret == 0)
        opened(handle);
    return ret;
}

bool StreamTest::connectionExists(long handle)
{
    ITQPConnectionManager* table = TQPConnectionManageInterface::getInterface()->getCommandManager();
    return table && table->isConnectionExist(handle);
}

int StreamTest::sendFrame(long handle, const ST_SDKAVFrameInfo& frame)
{
    int ret = -1;
    for (int attempt = 0; attempt < 2000 && ret != 0; ++attempt) {
        ret = TQP_SendMediaData(handle, frame);
        if (ret != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ret;
}

int StreamTest::latestStream(const std::string& kind, const std::string& channel)
{
    std::string request = R"({"cmd": "streams", "kind": ")" + kind + "\"";
    if (!channel.empty())
        request += R"(, "channel_uid": ")" + channel + "\"";
    auto reply = parseObject(m_platform.command(request + "}"));
    auto list = reply->getArray("streams");
    if (!list || list->size() == 0)
        return -1;
    return list->getObject(static_cast<unsigned>(list->size() - 1))->getValue<int>("stream");
}

Poco::JSON::Object::Ptr StreamTest::stream(int number)
{
    return parseObject(m_platform.command(R"({"cmd": "stream", "stream": )" + std::to_string(number) + "}"));
}

std::vector<PlatformFrame> StreamTest::platformFrames(int number, const std::string& direction)
{
    std::vector<PlatformFrame> out;
    int since = 0;
    // A live stream keeps sending; a bounded number of pages is plenty.
    for (int page = 0; page < 50; ++page) {
        auto reply = parseObject(m_platform.command(R"({"cmd": "stream_frames", "stream": )" + std::to_string(number) +
                                                    R"(, "direction": ")" + direction + R"(", "since": )" +
                                                    std::to_string(since) + "}"));
        auto list = reply->getArray("frames");
        if (!list || list->size() == 0)
            return out;
        for (size_t i = 0; i < list->size(); ++i) {
            auto f = list->getObject(static_cast<unsigned>(i));
            PlatformFrame frame;
            frame.n = f->getValue<int>("n");
            frame.seq = f->getValue<int64_t>("seq");
            frame.es = f->getValue<int>("es");
            frame.encodeType = f->getValue<int>("encode_type");
            frame.frameType = f->getValue<int>("frame_type");
            frame.timestamp = f->getValue<int64_t>("timestamp");
            frame.handleId = f->getValue<int>("handle_id");
            frame.len = f->getValue<int64_t>("len");
            frame.crc32 = static_cast<uint32_t>(f->getValue<int64_t>("crc32"));
            frame.sessionId = f->getValue<int64_t>("session_id");
            if (f->has("track"))
                frame.track = f->getValue<std::string>("track");
            if (f->has("index"))
                frame.index = f->getValue<int>("index");
            out.push_back(frame);
        }
        const int next = reply->getValue<int>("next");
        if (next <= since)
            return out;
        since = next;
    }
    return out;
}

std::vector<std::string> StreamTest::fileUnits(const std::string& channel, const std::string& track)
{
    std::vector<std::string> units;
    auto reply =
        parseObject(m_platform.command(R"({"cmd": "media", "channel": ")" + channel + R"(", "frames": true})"));
    auto channels = reply->getArray("channels");
    if (!channels || channels->size() == 0)
        return units;
    auto info = channels->getObject(0)->getObject(track);
    if (!info)
        return units;
    std::ifstream in(info->getValue<std::string>("path"), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string file = content.str();
    auto list = info->getArray("frame_list");
    for (size_t i = 0; list && i < list->size(); ++i) {
        auto f = list->getObject(static_cast<unsigned>(i));
        units.push_back(file.substr(f->getValue<size_t>("offset"), f->getValue<size_t>("len")));
    }
    return units;
}

} // namespace streamtest
