#include "MemoryPool.h"

#include "Packet.h"
#include "PacketManager.h"

#include <cstdio>

MemoryPool& MemoryPool::Instance()
{
    static MemoryPool* pool = new MemoryPool;
    return *pool;
}

bool MemoryPool::config(int kiloBytes) { return PacketManager::config(kiloBytes); }

Packet* MemoryPool::find(unsigned char* data)
{
    if (!data)
        return nullptr;
    auto it = m_packets.find(data);
    return it == m_packets.end() ? nullptr : it->second;
}

unsigned char* MemoryPool::getMemory(unsigned length)
{
    if (length == 0)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Packet* packet = PacketManager::getPacket(length);
    if (!packet) {
        std::printf("MemoryPool::get failed! GetPacket return NULL\n");
        return nullptr;
    }
    m_packets[packet->getBuffer()] = packet;
    return packet->getBuffer();
}

unsigned MemoryPool::releaseRef(unsigned char* data)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Packet* packet = find(data);
    if (!packet)
        return 0;
    // The entry goes before the piece can be handed out again.
    if (packet->getRef() <= 1)
        m_packets.erase(data);
    int left = packet->release();
    return left > 0 ? static_cast<unsigned>(left) : 0;
}

unsigned MemoryPool::addRef(unsigned char* data)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Packet* packet = find(data);
    return packet ? static_cast<unsigned>(packet->addRef()) : 0;
}

unsigned MemoryPool::getRef(unsigned char* data)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Packet* packet = find(data);
    return packet ? static_cast<unsigned>(packet->getRef()) : 0;
}

unsigned MemoryPool::getMemorySize(unsigned char* data)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Packet* packet = find(data);
    return packet ? packet->getSize() : 0;
}

unsigned MemoryPool::getMemoryDataSize(unsigned char* data)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Packet* packet = find(data);
    return packet ? packet->getLength() : 0;
}

unsigned MemoryPool::getMemoryFreeSize(unsigned char* data)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Packet* packet = find(data);
    return packet ? packet->getLeft() : 0;
}

unsigned MemoryPool::setMemoryDataSize(unsigned char* data, unsigned length)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Packet* packet = find(data);
    return packet ? packet->setLength(length) : 0;
}

unsigned MemoryPool::putMemoryData(unsigned char* data, unsigned char* bytes, unsigned length)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Packet* packet = find(data);
    return packet && bytes ? packet->putBuffer(bytes, length) : 0;
}

Packet* MemoryPool::findPacketByPtr(unsigned char* data)
{
    // Locked as well: the map changes under other threads' getMemory and releaseRef.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return find(data);
}

void MemoryPool::releasePtr(unsigned char* data)
{
    if (!data)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_packets.erase(data);
}
