#include "PacketImp.h"

#include "PacketManagerImp.h"

#include <algorithm>
#include <cstring>

unsigned PacketImp::putBuffer(const void* bytes, unsigned length)
{
    if (!bytes || !m_buffer)
        return 0;
    unsigned taken = std::min(length, m_size - m_length);
    std::memcpy(m_buffer + m_length, bytes, taken);
    m_length += taken;
    return taken;
}

unsigned PacketImp::setLength(unsigned length)
{
    if (length > m_size)
        return 0;
    m_length = length;
    return m_length;
}

void PacketImp::clearHeader() { std::memset(m_header, 0, sizeof(m_header)); }

int PacketImp::addRef() { return ++m_refCount; }

int PacketImp::release()
{
    int count = m_refCount.load();
    // A count already at 0 means the packet is back in the pool: giving it
    // back twice would hand the same piece to two owners.
    do {
        if (count <= 0)
            return 0;
    } while (!m_refCount.compare_exchange_weak(count, count - 1));
    if (count - 1 == 0 && m_manager)
        m_manager->putPacket(this);
    return count - 1;
}

void PacketImp::init()
{
    m_refCount = 1;
    m_buffer = nullptr;
    m_size = 0;
    m_length = 0;
}
