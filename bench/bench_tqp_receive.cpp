// The receive path (state machine and frame ring buffer) on a recorded byte
// stream of JSON commands and 64 live media streams, cut into 64 KiB socket
// reads, beside a plain memcpy of the same bytes in the same reads.
#include "CycleBufferClient.h"
#include "CycleBufferServer.h"
#include "TQPMessage.h"
#include "TQPMessageParser.h"
#include "TQPMsgStateMachine.h"
#include "TQPSession.h"

#include <Poco/AutoPtr.h>
#include <Poco/Logger.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int STREAMS = 64;
constexpr size_t READ_SIZE = 65536;

std::vector<char> wire(const TQPMessage& m)
{
    std::vector<char> out(TQP_MAX_HEAD_LEN + m.getPayloadDataLen());
    unsigned written = 0;
    TQPMessageParser::toBuf(m, out.data(), static_cast<unsigned>(out.size()), written);
    out.resize(written);
    return out;
}

// 25 frames per stream and second for four seconds: every 25th frame of a
// stream a key frame of about 60 KiB, the rest 2 to 12 KiB; a JSON reply or
// notification after every 16 frames.
std::vector<char> recordStream()
{
    std::mt19937 rng(42);
    std::vector<char> frame(80 * 1024);
    for (auto& c : frame)
        c = static_cast<char>(rng());
    const std::string json =
        "{\"Version\":\"1.0\",\"Cmd\":\"alarm_notify_message\",\"Code\":0,\"Data\":{\"ID\":123456,\"DeviceUID\":"
        "\"DOZ_00000000000000000001\",\"AlarmType\":3,\"Time\":\"2026-12-17 20:00:00\",\"Note\":\"motion\"}}";
    std::vector<char> out;
    unsigned cseq = 0;
    for (int tick = 0; tick < 100; ++tick) {
        for (int s = 1; s <= STREAMS; ++s) {
            TQPMessage m;
            TQPDataHead& d = m.getTQPMessageHead().getTQPDataHead();
            d.setBeginMark(TQP_BEGIN_MARK);
            d.setMessageType(TQPMessageType_Media);
            d.setSessionCtrlType(TQPSessionCtrlType_Within);
            d.setCSeq(++cseq);
            d.setSessionID(static_cast<unsigned>(s));
            const unsigned size = tick % 25 == 0 ? 60000 + rng() % 4096 : 2048 + rng() % 10240;
            d.setLen(size);
            m.getTQPMessageHead().getTQPMediaHead().setSequenceID(static_cast<unsigned>(tick));
            m.setPayloadData(frame.data() + rng() % 1024, size);
            auto w = wire(m);
            out.insert(out.end(), w.begin(), w.end());
            if (s % 16 == 0) {
                TQPMessage j;
                TQPDataHead& jd = j.getTQPMessageHead().getTQPDataHead();
                jd.setBeginMark(TQP_BEGIN_MARK);
                jd.setMessageType(TQPMessageType_Post);
                jd.setSessionCtrlType(TQPSessionCtrlType_Within);
                jd.setCSeq(++cseq);
                jd.setLen(static_cast<unsigned>(json.size()));
                j.setPayloadData(json.data(), static_cast<unsigned>(json.size()));
                auto jw = wire(j);
                out.insert(out.end(), jw.begin(), jw.end());
            }
        }
    }
    return out;
}

const std::vector<char>& stream()
{
    static const std::vector<char> s = recordStream();
    return s;
}

struct Receiver {
    CycleBufferServer server;
    TQPSession own;
    std::vector<std::unique_ptr<TQPSession>> sessions;
    TQPSession* slots[TQPMsgStateMachine::SESSION_SLOTS] = {};
    std::vector<Poco::AutoPtr<CycleBufferClient>> readers;
    TQPMsgStateMachine sm;
    std::vector<TQPMessage> out;

    Receiver()
    {
        // The client SDK's sizes.
        server.setBaseBlockSize(25165824);
        server.setBufferBlockSize(4194304);
        server.setFrameListLength(16384);
        server.setStreamListLength(512);
        server.init();
        for (int s = 1; s <= STREAMS; ++s) {
            auto session = std::make_unique<TQPSession>();
            int id = 0;
            server.applyMediaStreamId(id);
            session->setSessionID(static_cast<unsigned>(s));
            session->setCycleBufferStreamID(id);
            slots[s] = session.get();
            readers.emplace_back(new CycleBufferClient(1, id));
            readers.back()->init(&server);
            sessions.push_back(std::move(session));
        }
        sm.setCycleBufferServer(&server);
        sm.setSessionArray(slots, &own);
        sm.alloc(262144);
    }

    size_t feed(const std::vector<char>& bytes)
    {
        size_t messages = 0;
        for (size_t pos = 0; pos < bytes.size(); pos += READ_SIZE) {
            const size_t n = std::min(READ_SIZE, bytes.size() - pos);
            sm.parse(const_cast<char*>(bytes.data() + pos), static_cast<unsigned>(n));
            sm.getAllMessage(out);
            messages += out.size();
            out.clear();
        }
        return messages;
    }
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double memcpyRate()
{
    static const double rate = [] {
        const auto& bytes = stream();
        std::vector<char> dest(bytes.size());
        size_t copied = 0;
        const auto start = std::chrono::steady_clock::now();
        while (seconds(std::chrono::steady_clock::now() - start) < 1.0) {
            for (size_t pos = 0; pos < bytes.size(); pos += READ_SIZE) {
                const size_t n = std::min(READ_SIZE, bytes.size() - pos);
                std::memcpy(dest.data() + pos, bytes.data() + pos, n);
            }
            benchmark::ClobberMemory();
            copied += bytes.size();
        }
        return copied / seconds(std::chrono::steady_clock::now() - start);
    }();
    return rate;
}

void BM_TqpReceivePath(benchmark::State& state)
{
    Poco::Logger::get("TQP").setLevel(Poco::Message::PRIO_ERROR);
    const auto& bytes = stream();
    static Receiver* receiver = new Receiver;
    size_t messages = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        messages += receiver->feed(bytes);
    const double elapsed = seconds(std::chrono::steady_clock::now() - start);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["messages_per_pass"] = static_cast<double>(messages) / static_cast<double>(state.iterations());
    state.counters["stream_MB"] = static_cast<double>(bytes.size()) / 1e6;
    const double rate = static_cast<double>(state.iterations() * bytes.size()) / elapsed;
    state.counters["memcpy_to_receive_ratio"] = memcpyRate() / rate;
}
BENCHMARK(BM_TqpReceivePath)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpySameReads(benchmark::State& state)
{
    const auto& bytes = stream();
    std::vector<char> dest(bytes.size());
    for (auto _ : state) {
        for (size_t pos = 0; pos < bytes.size(); pos += READ_SIZE) {
            const size_t n = std::min(READ_SIZE, bytes.size() - pos);
            std::memcpy(dest.data() + pos, bytes.data() + pos, n);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpySameReads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
