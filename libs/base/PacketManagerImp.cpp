#include "PacketManagerImp.h"

#include "PacketImp.h"

#include <cinttypes>
#include <cstdio>
#include <new>

namespace {
constexpr uint64_t KIB = 1024;
constexpr size_t PACKET_BATCH = 1024;
}

PacketManagerImp::PacketManagerImp(unsigned poolKiloBytes)
{
    std::printf("PacketManagerImp::PacketManagerImp()>>>>>>>>>\n");
    std::printf("sm_packetBuf null use self heap memory!\n");
    if (poolKiloBytes >= 2) {
        m_raw.reset(new (std::nothrow) unsigned char[static_cast<size_t>(poolKiloBytes) * KIB]);
        if (!m_raw)
            std::printf("PacketManagerImp::PacketManagerImp() new buffer[%u] failed!!!!\n", poolKiloBytes);
    }
    if (m_raw) {
        std::printf("Adjust Page!\n");
        // The first 1 KiB boundary strictly above the start; the last KiB of
        // the allocation pays for that alignment.
        auto start = reinterpret_cast<uintptr_t>(m_raw.get());
        m_base = reinterpret_cast<unsigned char*>((start / KIB + 1) * KIB);
        m_usableKiB = poolKiloBytes - 1;
        while (m_levelCount < MAX_LEVELS && (uint64_t(1) << m_levelCount) <= m_usableKiB)
            ++m_levelCount;
        for (int k = 0; k < m_levelCount; ++k) {
            size_t count = m_usableKiB >> k;
            count += count & 1;
            m_levels[k].nodes.resize(count);
            for (size_t i = 0; i < count; ++i)
                m_levels[k].nodes[i].index = static_cast<uint32_t>(i);
        }
        // Split the usable KiB by their binary digits, largest blocks first.
        for (int k = m_levelCount - 1; k >= 0; --k)
            if (m_usableKiB & (1u << k))
                pushFree(k, (m_usableKiB >> k) - 1);
    }
    addPacketBatch(m_usableKiB / 16, false);
}

PacketManagerImp::~PacketManagerImp() = default;

void PacketManagerImp::pushFree(int level, uint32_t index)
{
    Node* node = &m_levels[level].nodes[index];
    Node*& head = m_levels[level].head;
    node->free = true;
    if (!head) {
        node->prev = node->next = node;
        head = node;
        return;
    }
    // Appended at the tail, so blocks leave in the order they came.
    node->next = head;
    node->prev = head->prev;
    head->prev->next = node;
    head->prev = node;
}

void PacketManagerImp::removeFree(int level, Node* node)
{
    Node*& head = m_levels[level].head;
    if (node->next == node) {
        head = nullptr;
    } else {
        node->prev->next = node->next;
        node->next->prev = node->prev;
        if (head == node)
            head = node->next;
    }
    node->prev = node->next = nullptr;
    node->free = false;
}

void PacketManagerImp::addPacketBatch(size_t count, bool report)
{
    if (count == 0)
        return;
    std::unique_ptr<PacketImp[]> batch(new PacketImp[count]);
    if (report)
        std::fprintf(stderr, "==>PacketManagerImp: allocate buffer:0x%08" PRIXPTR " size:%d\n",
                     reinterpret_cast<uintptr_t>(batch.get()), static_cast<int>(count * sizeof(PacketImp)));
    for (size_t i = 0; i < count; ++i) {
        batch[i].m_manager = this;
        batch[i].m_nextFree = m_freePackets;
        m_freePackets = &batch[i];
    }
    m_packetBatches.push_back(std::move(batch));
}

PacketImp* PacketManagerImp::allocPacket()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return allocPacketLocked();
}

PacketImp* PacketManagerImp::allocPacketLocked()
{
    if (!m_freePackets)
        addPacketBatch(PACKET_BATCH, true);
    PacketImp* packet = m_freePackets;
    m_freePackets = packet->m_nextFree;
    packet->m_nextFree = nullptr;
    return packet;
}

void PacketManagerImp::freePacket(PacketImp* packet)
{
    if (!packet)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    freePacketLocked(packet);
}

void PacketManagerImp::freePacketLocked(PacketImp* packet)
{
    packet->m_buffer = nullptr;
    packet->m_size = packet->m_length = 0;
    packet->m_nextFree = m_freePackets;
    m_freePackets = packet;
}

PacketImp* PacketManagerImp::getPacket(unsigned length)
{
    uint64_t kib = (uint64_t(length) + KIB - 1) / KIB;
    int wanted = 0;
    while (wanted < MAX_LEVELS && (uint64_t(1) << wanted) < kib)
        ++wanted;

    std::lock_guard<std::mutex> lock(m_mutex);
    PacketImp* packet = allocPacketLocked();
    packet->init();
    if (length == 0)
        return packet;
    int level = wanted;
    while (level < m_levelCount && !m_levels[level].head)
        ++level;
    if (level < m_levelCount) {
        Node* node = m_levels[level].head;
        uint32_t index = node->index;
        removeFree(level, node);
        for (int k = level - 1; k >= wanted; --k) {
            index *= 2;
            pushFree(k, index + 1);
        }
        packet->m_size = static_cast<uint32_t>(KIB << wanted);
        packet->m_buffer = m_base + uint64_t(index) * (KIB << wanted);
        return packet;
    }
    ++m_failures;
    if (m_failures % 100 == 1)
        std::printf("PacketManagerImp::GetPacket none free node!!!!!! %d dwBytes[%d]\n", static_cast<int>(m_failures),
                    static_cast<int>(length));
    freePacketLocked(packet);
    return nullptr;
}

void PacketManagerImp::putPacket(PacketImp* packet)
{
    if (!packet)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (packet->m_buffer && packet->m_size) {
        int level = 0;
        while ((KIB << level) < packet->m_size)
            ++level;
        uint32_t index = static_cast<uint32_t>((packet->m_buffer - m_base) / (KIB << level));
        while (level + 1 < m_levelCount) {
            Node& buddy = m_levels[level].nodes[index ^ 1];
            if (!buddy.free)
                break;
            removeFree(level, &buddy);
            index /= 2;
            ++level;
        }
        pushFree(level, index);
    }
    freePacketLocked(packet);
}

std::vector<uint32_t> PacketManagerImp::freeBlocks(int level) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<uint32_t> result;
    if (level < 0 || level >= m_levelCount)
        return result;
    const Node* head = m_levels[level].head;
    if (!head)
        return result;
    const Node* node = head;
    do {
        result.push_back(node->index);
        node = node->next;
    } while (node != head);
    return result;
}

void PacketManagerImp::dumpNodes() const
{
    std::printf("______________________________\n");
    for (int k = 0; k < m_levelCount; ++k) {
        std::printf("%4d : ", 1 << k);
        for (uint32_t index : freeBlocks(k))
            std::printf("%d ", static_cast<int>(index));
        std::printf("\n");
    }
    std::printf("\n");
}
