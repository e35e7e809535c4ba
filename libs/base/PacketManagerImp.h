#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class PacketImp;

// Buddy allocator over one block of memory with 1 KiB granularity. Level k
// holds blocks of 2^k KiB; each piece goes out as a reference-counted
// PacketImp that owns a power-of-two piece.
class PacketManagerImp
{
public:
    static constexpr int MAX_LEVELS = 32;

    explicit PacketManagerImp(unsigned poolKiloBytes);
    virtual ~PacketManagerImp();
    PacketManagerImp(const PacketManagerImp&) = delete;
    PacketManagerImp& operator=(const PacketManagerImp&) = delete;

    // A packet of at least length bytes, or null when the pool has no piece
    // big enough. Length 0 gives a packet without a buffer.
    PacketImp* getPacket(unsigned length);
    // Gives the packet's piece back (merging buddies) and lists the object again.
    void putPacket(PacketImp* packet);

    PacketImp* allocPacket();
    void freePacket(PacketImp* packet);

    // The usable KiB.
    unsigned getBufferSize() const { return m_usableKiB; }
    int getLevelCount() const { return m_levelCount; }
    // Indexes of the free blocks of one level, in list order.
    std::vector<uint32_t> freeBlocks(int level) const;
    unsigned char* base() const { return m_base; }

    void dump() {}
    void test() {}
    void dumpNodes() const;

private:
    struct Node {
        Node* prev = nullptr;
        Node* next = nullptr;
        uint32_t index = 0;
        bool free = false;
    };
    struct Level {
        std::vector<Node> nodes;
        Node* head = nullptr;
    };

    void pushFree(int level, uint32_t index);
    void removeFree(int level, Node* node);
    void addPacketBatch(size_t count, bool report);
    PacketImp* allocPacketLocked();
    void freePacketLocked(PacketImp* packet);

    std::unique_ptr<unsigned char[]> m_raw;
    unsigned char* m_base = nullptr;
    unsigned m_usableKiB = 0;
    int m_levelCount = 0;
    Level m_levels[MAX_LEVELS];
    PacketImp* m_freePackets = nullptr;
    std::vector<std::unique_ptr<PacketImp[]>> m_packetBatches;
    unsigned m_failures = 0;
    // Packets are taken and given back from several threads.
    mutable std::mutex m_mutex;
};
