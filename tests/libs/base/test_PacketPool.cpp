#include "MemoryPool.h"
#include "Packet.h"
#include "PacketImp.h"
#include "PacketManager.h"
#include "PacketManagerImp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

using FreeLists = std::vector<std::vector<uint32_t>>;

FreeLists snapshot(const PacketManagerImp& pool)
{
    FreeLists lists;
    for (int k = 0; k < pool.getLevelCount(); ++k) {
        auto blocks = pool.freeBlocks(k);
        std::sort(blocks.begin(), blocks.end());
        lists.push_back(blocks);
    }
    return lists;
}

class BuddyPool : public ::testing::Test
{
protected:
    // 20 MiB as configured by default: 20479 usable KiB.
    PacketManagerImp pool{20480};
};

TEST_F(BuddyPool, SplitsTheUsableKilobytesByTheirBinaryDigits)
{
    ASSERT_EQ(pool.getBufferSize(), 20479u);
    ASSERT_EQ(pool.getLevelCount(), 15);
    // 20479 = 16384 + 2048 + 1024 + ... + 1: level 14 index 0, then for
    // level k <= 11 the index usable / 2^k - 1.
    EXPECT_EQ(pool.freeBlocks(14), std::vector<uint32_t>{0});
    EXPECT_TRUE(pool.freeBlocks(13).empty());
    EXPECT_TRUE(pool.freeBlocks(12).empty());
    for (int k = 0; k <= 11; ++k)
        EXPECT_EQ(pool.freeBlocks(k), std::vector<uint32_t>{(20479u >> k) - 1}) << "level " << k;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pool.base()) % 1024, 0u);
}

TEST_F(BuddyPool, RoundsRequestsUpToPowersOfTwoKilobytes)
{
    struct { unsigned length; unsigned size; } table[] = {
        {1, 1024}, {1024, 1024}, {1025, 2048}, {3000, 4096}, {4096, 4096}, {4097, 8192}, {1u << 20, 1u << 20},
    };
    for (const auto& row : table) {
        PacketImp* packet = pool.getPacket(row.length);
        ASSERT_NE(packet, nullptr) << row.length;
        EXPECT_EQ(packet->getSize(), row.size) << row.length;
        EXPECT_EQ(packet->getRef(), 1);
        EXPECT_EQ(packet->getLength(), 0u);
        // pieces are aligned to their own size within the pool
        EXPECT_EQ((packet->getBuffer() - pool.base()) % row.size, 0) << row.length;
        packet->release();
    }
}

TEST_F(BuddyPool, TakingAndGivingBackRestoresEveryFreeList)
{
    const FreeLists before = snapshot(pool);
    std::vector<PacketImp*> taken;
    for (unsigned length : {1u, 1025u, 70000u, 5u << 20, 3000u, 1u, 2u << 20})
        taken.push_back(pool.getPacket(length));
    for (PacketImp* p : taken)
        ASSERT_NE(p, nullptr);
    EXPECT_NE(snapshot(pool), before);
    // give back in an order unlike the taking, so buddies merge late
    std::swap(taken[0], taken[5]);
    std::swap(taken[2], taken[6]);
    for (PacketImp* p : taken)
        EXPECT_EQ(p->release(), 0);
    EXPECT_EQ(snapshot(pool), before);
}

TEST_F(BuddyPool, PiecesNeverOverlap)
{
    std::vector<PacketImp*> taken;
    for (int i = 0; i < 200; ++i) {
        PacketImp* p = pool.getPacket(static_cast<unsigned>(1 + (i * 7919) % 60000));
        ASSERT_NE(p, nullptr);
        std::memset(p->getBuffer(), i & 0xFF, p->getSize());
        taken.push_back(p);
    }
    for (size_t i = 0; i < taken.size(); ++i) {
        const unsigned char* b = taken[i]->getBuffer();
        for (unsigned j = 0; j < taken[i]->getSize(); j += 512)
            ASSERT_EQ(b[j], i & 0xFF) << "piece " << i << " was written over";
    }
    for (PacketImp* p : taken)
        p->release();
}

TEST_F(BuddyPool, ExhaustionReturnsNullAndRecovers)
{
    // the largest free block is 16 MiB; 17 MiB can never be had
    EXPECT_EQ(pool.getPacket(17u << 20), nullptr);
    PacketImp* big = pool.getPacket(16u << 20);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(pool.getPacket(16u << 20), nullptr);
    EXPECT_EQ(pool.getPacket(0xFFFFFFFFu), nullptr);
    big->release();
    PacketImp* again = pool.getPacket(16u << 20);
    ASSERT_NE(again, nullptr);
    again->release();
}

TEST_F(BuddyPool, ZeroLengthGivesAPacketWithoutBuffer)
{
    PacketImp* p = pool.getPacket(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getBuffer(), nullptr);
    EXPECT_EQ(p->getSize(), 0u);
    EXPECT_EQ(p->release(), 0);
}

TEST_F(BuddyPool, MorePacketObjectsComeInBatches)
{
    PacketManagerImp small(64);  // 63 usable KiB: 3 packet objects at first
    std::vector<PacketImp*> taken;
    for (int i = 0; i < 40; ++i) {
        PacketImp* p = small.getPacket(1);
        if (!p)
            break;
        taken.push_back(p);
    }
    EXPECT_EQ(taken.size(), 40u);
    std::set<unsigned char*> buffers;
    for (PacketImp* p : taken)
        buffers.insert(p->getBuffer());
    EXPECT_EQ(buffers.size(), taken.size());
    for (PacketImp* p : taken)
        p->release();
}

TEST(PacketImp, BufferLengthsAndReferences)
{
    PacketManagerImp pool(64);
    PacketImp* p = pool.getPacket(4096);
    ASSERT_NE(p, nullptr);
    std::vector<unsigned char> bytes(5000, 0xAB);
    EXPECT_EQ(p->putBuffer(bytes.data(), 1000), 1000u);
    EXPECT_EQ(p->putBuffer(bytes.data(), 5000), 3096u);
    EXPECT_EQ(p->getLeft(), 0u);
    EXPECT_EQ(p->getLength(), 4096u);
    EXPECT_EQ(p->setLength(4097), 0u);
    EXPECT_EQ(p->getLength(), 4096u);
    EXPECT_EQ(p->setLength(10), 10u);
    EXPECT_EQ(p->getLeft(), 4086u);

    std::memset(p->getHeader(), 0x5A, PacketImp::HEADER_SIZE);
    p->clearHeader();
    for (unsigned i = 0; i < PacketImp::HEADER_SIZE; ++i)
        ASSERT_EQ(p->getHeader()[i], 0);

    EXPECT_EQ(p->addRef(), 2);
    EXPECT_EQ(p->release(), 1);
    EXPECT_EQ(p->release(), 0);
    // a second give-back must not hand the piece out twice
    EXPECT_EQ(p->release(), 0);
    PacketImp* a = pool.getPacket(4096);
    PacketImp* b = pool.getPacket(4096);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->getBuffer(), b->getBuffer());
    a->release();
    b->release();
}

TEST(MemoryPool, PointersLeadBackToTheirPackets)
{
    MemoryPool& pool = MemoryPool::Instance();
    EXPECT_EQ(pool.getMemory(0), nullptr);
    unsigned char* data = pool.getMemory(3000);
    ASSERT_NE(data, nullptr);
    Packet* packet = pool.findPacketByPtr(data);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->getBuffer(), data);
    EXPECT_EQ(pool.findPacketByPtr(data + 1), nullptr);

    EXPECT_EQ(pool.getMemorySize(data), 4096u);
    unsigned char bytes[100];
    std::memset(bytes, 7, sizeof(bytes));
    EXPECT_EQ(pool.putMemoryData(data, bytes, 100), 100u);
    EXPECT_EQ(pool.getMemoryDataSize(data), 100u);
    EXPECT_EQ(pool.getMemoryFreeSize(data), 3996u);
    EXPECT_EQ(pool.setMemoryDataSize(data, 50), 50u);
    EXPECT_EQ(pool.addRef(data), 2u);
    EXPECT_EQ(pool.getRef(data), 2u);
    EXPECT_EQ(pool.releaseRef(data), 1u);
    EXPECT_NE(pool.findPacketByPtr(data), nullptr);
    EXPECT_EQ(pool.releaseRef(data), 0u);
    EXPECT_EQ(pool.findPacketByPtr(data), nullptr);
    // the pointer is unknown now: nothing changes
    EXPECT_EQ(pool.releaseRef(data), 0u);
    EXPECT_EQ(pool.getRef(data), 0u);
}

TEST(MemoryPool, UnknownAndNullPointersGiveZero)
{
    MemoryPool& pool = MemoryPool::Instance();
    unsigned char local[16];
    EXPECT_EQ(pool.releaseRef(local), 0u);
    EXPECT_EQ(pool.addRef(local), 0u);
    EXPECT_EQ(pool.getMemorySize(nullptr), 0u);
    EXPECT_EQ(pool.putMemoryData(nullptr, local, 4), 0u);
    EXPECT_EQ(pool.findPacketByPtr(nullptr), nullptr);
}

TEST(MemoryPool, ReleasePtrForgetsWithoutGivingBack)
{
    MemoryPool& pool = MemoryPool::Instance();
    unsigned char* data = pool.getMemory(10);
    ASSERT_NE(data, nullptr);
    Packet* packet = pool.findPacketByPtr(data);
    pool.releasePtr(data);
    EXPECT_EQ(pool.findPacketByPtr(data), nullptr);
    EXPECT_EQ(packet->getRef(), 1);
    packet->release();
}

TEST(MemoryPool, ConfigOnlyBeforeThePoolExists)
{
    // Each test runs in a process of its own under CTest; when the whole
    // program runs at once the pool may exist already.
    bool fresh = MemoryPool::Instance().config(4096);
    unsigned char* data = MemoryPool::Instance().getMemory(1);
    ASSERT_NE(data, nullptr);
    MemoryPool::Instance().releaseRef(data);
    const unsigned size = PacketManager::instance().getBufferSize();
    if (fresh) {
        EXPECT_EQ(size, 4095u);
    }
    EXPECT_FALSE(MemoryPool::Instance().config(8192));
    EXPECT_EQ(PacketManager::instance().getBufferSize(), size);
}

TEST(MemoryPool, ConcurrentUseKeepsPiecesApart)
{
    MemoryPool& pool = MemoryPool::Instance();
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                unsigned length = static_cast<unsigned>(1 + (i * 131 + t * 17) % 8000);
                unsigned char* data = pool.getMemory(length);
                if (!data) {
                    ++failures;
                    continue;
                }
                std::memset(data, t, length);
                pool.addRef(data);
                for (unsigned j = 0; j < length; j += 97)
                    if (data[j] != t)
                        ++failures;
                pool.releaseRef(data);
                pool.releaseRef(data);
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
