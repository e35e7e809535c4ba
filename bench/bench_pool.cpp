// Allocation and release through the packet pool against malloc and free, for
// the sizes of socket and payload buffers.
#include "MemoryPool.h"
#include "Packet.h"
#include "PacketManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

void BM_PacketPoolGetRelease(benchmark::State& state)
{
    const unsigned length = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        Packet* packet = PacketManager::getPacket(length);
        benchmark::DoNotOptimize(packet->getBuffer());
        packet->release();
    }
}

void BM_MemoryPoolGetRelease(benchmark::State& state)
{
    const unsigned length = static_cast<unsigned>(state.range(0));
    MemoryPool& pool = MemoryPool::Instance();
    for (auto _ : state) {
        unsigned char* data = pool.getMemory(length);
        benchmark::DoNotOptimize(data);
        pool.releaseRef(data);
    }
}

void BM_MallocFree(benchmark::State& state)
{
    const size_t length = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void* data = std::malloc(length);
        benchmark::DoNotOptimize(data);
        std::free(data);
    }
}

// Many pieces alive at once, given back in another order than taken.
void BM_PacketPoolBurst(benchmark::State& state)
{
    const unsigned length = static_cast<unsigned>(state.range(0));
    std::vector<Packet*> held(64);
    for (auto _ : state) {
        for (auto& p : held)
            p = PacketManager::getPacket(length);
        for (size_t i = 0; i < held.size(); i += 2)
            held[i]->release();
        for (size_t i = 1; i < held.size(); i += 2)
            held[i]->release();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(held.size()));
}

void BM_MallocBurst(benchmark::State& state)
{
    const size_t length = static_cast<size_t>(state.range(0));
    std::vector<void*> held(64);
    for (auto _ : state) {
        for (auto& p : held) {
            p = std::malloc(length);
            benchmark::DoNotOptimize(p);
        }
        for (size_t i = 0; i < held.size(); i += 2)
            std::free(held[i]);
        for (size_t i = 1; i < held.size(); i += 2)
            std::free(held[i]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(held.size()));
}

} // namespace

BENCHMARK(BM_PacketPoolGetRelease)->Arg(1024)->Arg(8192)->Arg(65536);
BENCHMARK(BM_MemoryPoolGetRelease)->Arg(1024)->Arg(8192)->Arg(65536);
BENCHMARK(BM_MallocFree)->Arg(1024)->Arg(8192)->Arg(65536);
BENCHMARK(BM_PacketPoolBurst)->Arg(1024)->Arg(65536);
BENCHMARK(BM_MallocBurst)->Arg(1024)->Arg(65536);

BENCHMARK_MAIN();
