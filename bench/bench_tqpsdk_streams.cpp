// Live streams of 1080p H.264 from the local test platform through the SDK to
// the frame callback, paced at the file's real rate: frames and bytes per
// second, and the CPU the client process spends per stream (all of it is the
// SDK's: the callback only counts). Beside them, the transport alone: the
// receive path (state machine and frame ring buffer) cutting the same access
// units out of 64 KiB reads, in bytes per second, and the CPU share of a
// stream that this part takes at the stream's bit rate.
#include "CycleBufferClient.h"
#include "CycleBufferServer.h"
#include "TQPClientAPI.h"
#include "TQPMessage.h"
#include "TQPMessageParser.h"
#include "TQPMsgStateMachine.h"
#include "TQPSession.h"

#include <Poco/File.h>
#include <Poco/Logger.h>
#include <Poco/Path.h>
#include <Poco/Process.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace {

constexpr const char* kChannel = "CH_1080P_001";
constexpr double kWarmSeconds = 1.5;
constexpr double kMeasureSeconds = 6.0;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// The platform streaming a 1080p H.264 file made now with ffmpeg, at its
// real pace (pictures at 25 per second), and the SDK started once for every benchmark of the run.
class Environment
{
public:
    static Environment& get()
    {
        static Environment env;
        return env;
    }
    bool ready() const { return m_port > 0; }
    int port() const { return m_port; }
    const std::string& videoFile() const { return m_video; }

    ~Environment()
    {
        if (m_port > 0)
            TQP_SDKUnInit();
        if (m_process) {
            try {
                Poco::Process::requestTermination(m_process->id());
                m_process->wait();
            } catch (...) {
            }
        }
        try {
            Poco::File(m_dir).remove(true);
        } catch (...) {
        }
    }

private:
    Environment()
    {
        Poco::Logger::get("TQP").setLevel(Poco::Message::PRIO_ERROR);
        m_dir = Poco::Path::temp() + "bench_tqpsdk_streams_" + std::to_string(::getpid()) + "/";
        Poco::File(m_dir + "media").createDirectories();
        ::setenv("KESTROW_DATA_DIR", m_dir.c_str(), 1);
        std::ofstream(m_dir + "fixtures.json") << R"({"users": [{"name": "admin", "password": "Adm1n-pass", "id": 1}]})";
        const std::string source = Poco::Path(__FILE__).parent().parent().toString();
        // A busy picture (moving test pattern with temporal noise) held at
        // 4 Mbit/s, the rate of a real 1080p camera stream; no B-frames and a
        // key frame every 50 pictures, as the test media.
        m_video = m_dir + "media/" + kChannel + ".h264";
        const std::string make = "ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc2=size=1920x1080:rate=25 "
                                 "-t 8 -vf noise=alls=12:allf=t -c:v libx264 -preset veryfast -b:v 4M -maxrate 4M "
                                 "-bufsize 8M -g 50 -keyint_min 50 -bf 0 -sc_threshold 0 -pix_fmt yuv420p "
                                 "-bsf:v h264_mp4toannexb -f h264 '" + m_video + "'";
        if (std::system(make.c_str()) != 0) {
            m_video.clear();
            return;
        }
        std::vector<std::string> args{source + "tests/support/platform/tqp_platform.py", "--port", "0", "--port-file",
                                      m_dir + "port", "--control-port-file", m_dir + "control", "--fixtures",
                                      m_dir + "fixtures.json", "--media-dir", m_dir + "media", "--media-rate", "1"};
        m_process = std::make_unique<Poco::ProcessHandle>(Poco::Process::launch("python3", args));
        int port = 0;
        for (int i = 0; i < 1500 && port == 0; ++i) {
            std::ifstream in(m_dir + "port");
            if (!(in >> port))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        char uid[17];
        TQP_GenerateUID(uid, sizeof uid);
        if (port == 0 || TQP_SDKInit(uid, nullptr, nullptr) != 0)
            return;
        m_port = port;
    }

    std::string m_dir;
    std::string m_video;
    std::unique_ptr<Poco::ProcessHandle> m_process;
    int m_port = 0;
};

struct Counts {
    std::atomic<long long> frames{0};
    std::atomic<long long> pictures{0};
    std::atomic<long long> bytes{0};
};

int onFrame(long, ST_SDKAVFrameInfo* frame, void* user)
{
    auto* counts = static_cast<Counts*>(user);
    counts->frames.fetch_add(1, std::memory_order_relaxed);
    if (frame->nESStreamType == 1)
        counts->pictures.fetch_add(1, std::memory_order_relaxed);
    counts->bytes.fetch_add(frame->nLength, std::memory_order_relaxed);
    return 0;
}

int onEvent(long, TQPSocketEventType, void*) { return 0; }

void BM_LiveStreams1080p(benchmark::State& state)
{
    Environment& env = Environment::get();
    if (!env.ready()) {
        state.SkipWithError("the test platform or the media did not start");
        return;
    }
    const int streams = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Counts counts;
        std::vector<long> handles;
        std::string address = "127.0.0.1";
        std::string user = "admin";
        std::string password = "Adm1n-pass";
        for (int i = 0; i < streams; ++i) {
            long handle = 0;
            if (TQP_LiveOpen(&address[0], env.port(), &user[0], &password[0], kChannel, 1, &onFrame, &onEvent, &counts,
                             handle, i) == 0)
                handles.push_back(handle);
        }
        if (static_cast<int>(handles.size()) != streams) {
            state.SkipWithError("not every stream opened");
        } else {
            std::this_thread::sleep_for(std::chrono::duration<double>(kWarmSeconds));
            const long long frames0 = counts.frames, pictures0 = counts.pictures, bytes0 = counts.bytes;
            const double cpu0 = processCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
            const double elapsed = seconds(std::chrono::steady_clock::now() - start);
            const double cpu = processCpuSeconds() - cpu0;
            const double frames = static_cast<double>(counts.frames - frames0);
            const double pictures = static_cast<double>(counts.pictures - pictures0);
            const double bytes = static_cast<double>(counts.bytes - bytes0);
            state.counters["frames_per_s"] = frames / elapsed;
            state.counters["MB_per_s"] = bytes / elapsed / 1e6;
            state.counters["cpu_percent_total"] = 100.0 * cpu / elapsed;
            if (streams > 0) {
                state.counters["pictures_per_s_per_stream"] = pictures / elapsed / streams;
                state.counters["Mbit_per_s_per_stream"] = bytes * 8 / elapsed / streams / 1e6;
                state.counters["cpu_percent_per_stream"] = 100.0 * cpu / elapsed / streams;
            }
            state.counters["cpu_us_per_frame"] = frames > 0 ? 1e6 * cpu / frames : 0;
        }
        for (long handle : handles)
            TQP_LiveClose(handle, false);
    }
}
// 0 streams: what the started SDK costs while idle (its workers' rounds).
BENCHMARK(BM_LiveStreams1080p)->Arg(0)->Arg(16)->Arg(64)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The access units of an H.264 elementary stream: a unit starts at a
// parameter set or at a slice that follows a slice.
std::vector<std::string> accessUnits(const std::string& file)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i + 3 < file.size(); ++i)
        if (file[i] == 0 && file[i + 1] == 0 && file[i + 2] == 1)
            starts.push_back(i);
    std::vector<std::string> units;
    size_t unitStart = std::string::npos;
    bool sliceSeen = false;
    for (size_t s : starts) {
        const int type = static_cast<unsigned char>(file[s + 3]) & 0x1F;
        const bool slice = type == 1 || type == 5;
        const bool begins = type == 7 || type == 9 || (slice && sliceSeen);
        if (begins && unitStart != std::string::npos) {
            units.push_back(file.substr(unitStart, s - unitStart));
            unitStart = s;
            sliceSeen = false;
        }
        if (unitStart == std::string::npos)
            unitStart = s;
        sliceSeen = sliceSeen || slice;
    }
    if (unitStart != std::string::npos)
        units.push_back(file.substr(unitStart));
    return units;
}

// The transport alone: the same pictures as media messages of 64 streams
// (session ids 1..64), fed in 64 KiB reads to the receive state machine,
// which writes each frame into the frame ring buffer.
void BM_TransportReceive1080p(benchmark::State& state)
{
    Environment& env = Environment::get();
    if (env.videoFile().empty()) {
        state.SkipWithError("no media");
        return;
    }
    constexpr int kStreams = 64;
    std::ifstream in(env.videoFile(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const auto units = accessUnits(content.str());
    std::vector<char> wire;
    unsigned cseq = 0;
    for (const auto& unit : units) {
        for (int s = 1; s <= kStreams; ++s) {
            TQPMessage m;
            TQPDataHead& d = m.getTQPMessageHead().getTQPDataHead();
            d.setBeginMark(TQP_BEGIN_MARK);
            d.setMessageType(TQPMessageType_Media);
            d.setCSeq(++cseq & 0xFFFF);
            d.setSessionID(static_cast<unsigned>(s));
            d.setLen(static_cast<unsigned>(unit.size()));
            d.setFinishnMark(TQP_FINISH_MARK);
            m.setPayloadData(unit.data(), static_cast<unsigned>(unit.size()));
            std::vector<char> out(TQP_MAX_HEAD_LEN + unit.size());
            unsigned written = 0;
            TQPMessageParser::toBuf(m, out.data(), static_cast<unsigned>(out.size()), written);
            wire.insert(wire.end(), out.begin(), out.begin() + written);
        }
    }
    static CycleBufferServer* server = [] {
        auto* made = new CycleBufferServer;
        made->setBaseBlockSize(25165824);
        made->setBufferBlockSize(4194304);
        made->setFrameListLength(16384);
        made->setStreamListLength(512);
        made->init();
        return made;
    }();
    TQPSession own;
    std::vector<std::unique_ptr<TQPSession>> sessions;
    TQPSession* slots[TQPMsgStateMachine::SESSION_SLOTS] = {};
    std::vector<int> ids;
    for (int s = 1; s <= kStreams; ++s) {
        auto session = std::make_unique<TQPSession>();
        int id = 0;
        server->applyMediaStreamId(id);
        ids.push_back(id);
        session->setSessionID(static_cast<unsigned>(s));
        session->setCycleBufferStreamID(id);
        slots[s] = session.get();
        sessions.push_back(std::move(session));
    }
    TQPMsgStateMachine machine;
    machine.setCycleBufferServer(server);
    machine.setSessionArray(slots, &own);
    machine.alloc(262144);
    std::vector<TQPMessage> out;
    constexpr size_t kRead = 65536;
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        for (size_t pos = 0; pos < wire.size(); pos += kRead) {
            const size_t n = std::min(kRead, wire.size() - pos);
            machine.parse(wire.data() + pos, static_cast<unsigned>(n));
            machine.getAllMessage(out);
            out.clear();
        }
    }
    const double cpu = processCpuSeconds() - cpu0;
    for (int id : ids)
        server->recoverMediaStreamId(id);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
    const double bytesPerCpuSecond = static_cast<double>(state.iterations() * wire.size()) / cpu;
    double payload = 0;
    for (const auto& unit : units)
        payload += static_cast<double>(unit.size());
    // The file's pictures at 25 per second: one stream's bit rate.
    const double streamBytesPerSecond = payload / (static_cast<double>(units.size()) / 25.0);
    state.counters["stream_Mbit_per_s"] = streamBytesPerSecond * 8 / 1e6;
    state.counters["cpu_percent_per_stream"] = 100.0 * streamBytesPerSecond / bytesPerCpuSecond;
}
BENCHMARK(BM_TransportReceive1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
