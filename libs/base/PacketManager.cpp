#include "PacketManager.h"

#include "PacketImp.h"
#include "PacketManagerImp.h"

#include <cstdio>
#include <atomic>
#include <mutex>

namespace {
struct PoolHolder {
    std::mutex mutex;
    int kiloBytes = PacketManager::DEFAULT_POOL_KILOBYTES;
    std::atomic<PacketManagerImp*> pool{nullptr};
};

PoolHolder& holder()
{
    // Never destroyed: packets may still be given back while other statics
    // are torn down at exit.
    static PoolHolder* h = new PoolHolder;
    return *h;
}
} // namespace

PacketManagerImp& PacketManager::instance()
{
    PoolHolder& h = holder();
    if (PacketManagerImp* pool = h.pool.load(std::memory_order_acquire))
        return *pool;
    std::lock_guard<std::mutex> lock(h.mutex);
    if (!h.pool.load())
        h.pool.store(new PacketManagerImp(static_cast<unsigned>(h.kiloBytes)), std::memory_order_release);
    return *h.pool.load();
}

bool PacketManager::config(int kiloBytes)
{
    PoolHolder& h = holder();
    std::lock_guard<std::mutex> lock(h.mutex);
    if (h.pool) {
        std::printf("must call config() before Instance()!\n");
        return false;
    }
    if (kiloBytes > 1)
        h.kiloBytes = kiloBytes;
    return true;
}

Packet* PacketManager::getPacket(unsigned length) { return instance().getPacket(length); }

void PacketManager::dumpNodes() { instance().dumpNodes(); }
