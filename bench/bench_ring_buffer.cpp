// Throughput of the media frame ring: one writer, 64 streams with one reader
// thread each, frames of 2 KB to 200 KB, set up as the protocol SDK sets it
// up (24 MiB base block, 16384 frame records, 512 stream-list entries).
// Each run also times a plain memcpy of the same bytes into a 24 MiB area and
// reports ring time / memcpy time as "x_memcpy".
#include "CycleBufferClient.h"
#include "CycleBufferServer.h"

#include <benchmark/benchmark.h>

#include <Poco/AutoPtr.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int kStreams = 64;
constexpr size_t kArea = 24 * 1024 * 1024;

void BM_RingBufferWriteWith64Readers(benchmark::State& state)
{
    const int frameSize = static_cast<int>(state.range(0));
    CycleBufferServer server;
    server.setBaseBlockSize(static_cast<int>(kArea));
    server.setBufferBlockSize(4194304);
    server.setFrameListLength(16384);
    server.setStreamListLength(512);
    server.init();
    std::vector<int> streams(kStreams);
    for (int& s : streams)
        server.applyMediaStreamId(s);

    std::atomic<bool> stop{false};
    std::atomic<long> read{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kStreams; ++r) {
        readers.emplace_back([&, r] {
            Poco::AutoPtr<CycleBufferClient> reader(new CycleBufferClient(1, streams[r]));
            reader->init(&server);
            unsigned sum = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                char* data = nullptr;
                int length = 0;
                int result = reader->getFrameData(data, length);
                if (result == 0) {
                    for (int i = 0; i < length; i += 64)
                        sum += static_cast<unsigned char>(data[i]);
                    read.fetch_add(1, std::memory_order_relaxed);
                } else if (result != -10) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            }
            benchmark::DoNotOptimize(sum);
        });
    }

    std::vector<char> frame(static_cast<size_t>(frameSize), 'v');
    long written = 0;
    auto ringStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        server.writeData(frame.data(), frameSize, streams[written % kStreams]);
        ++written;
    }
    double ringSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - ringStart).count();
    stop = true;
    for (auto& t : readers)
        t.join();

    // The same bytes copied plainly, for comparison.
    std::vector<char> area(kArea);
    size_t offset = 0;
    auto copyStart = std::chrono::steady_clock::now();
    for (long i = 0; i < written; ++i) {
        if (offset + frame.size() > area.size())
            offset = 0;
        std::memcpy(area.data() + offset, frame.data(), frame.size());
        benchmark::ClobberMemory();
        offset += frame.size();
    }
    double copySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - copyStart).count();

    state.SetBytesProcessed(static_cast<int64_t>(written) * frameSize);
    state.counters["x_memcpy"] = copySeconds > 0 ? ringSeconds / copySeconds : 0;
    state.counters["frames_read"] = static_cast<double>(read.load());
}

void BM_PlainMemcpy(benchmark::State& state)
{
    const size_t frameSize = static_cast<size_t>(state.range(0));
    std::vector<char> frame(frameSize, 'v');
    std::vector<char> area(kArea);
    size_t offset = 0;
    for (auto _ : state) {
        if (offset + frameSize > area.size())
            offset = 0;
        std::memcpy(area.data() + offset, frame.data(), frameSize);
        benchmark::ClobberMemory();
        offset += frameSize;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frameSize));
}

} // namespace

BENCHMARK(BM_RingBufferWriteWith64Readers)->Arg(2 * 1024)->Arg(20 * 1024)->Arg(200 * 1024)->UseRealTime();
BENCHMARK(BM_PlainMemcpy)->Arg(2 * 1024)->Arg(20 * 1024)->Arg(200 * 1024);

BENCHMARK_MAIN();
