#pragma once
#include <map>
#include <mutex>

class Packet;

// Hands out plain byte pointers from the packet pool and finds each one's
// packet again, so that callers count references and give memory back by
// pointer alone. Every operation is serialised.
class MemoryPool
{
public:
    static MemoryPool& Instance();

    bool config(int kiloBytes);
    // At least length bytes, or null when the pool is exhausted or length is 0.
    unsigned char* getMemory(unsigned length);
    // The count left; at 0 the memory is back in the pool. 0 for an unknown pointer.
    unsigned releaseRef(unsigned char* data);
    unsigned addRef(unsigned char* data);
    unsigned getRef(unsigned char* data);
    unsigned getMemorySize(unsigned char* data);
    unsigned getMemoryDataSize(unsigned char* data);
    unsigned getMemoryFreeSize(unsigned char* data);
    unsigned setMemoryDataSize(unsigned char* data, unsigned length);
    unsigned putMemoryData(unsigned char* data, unsigned char* bytes, unsigned length);
    Packet* findPacketByPtr(unsigned char* data);
    // Forgets the pointer without giving its memory back.
    void releasePtr(unsigned char* data);
    void dump() {}

private:
    MemoryPool() = default;
    Packet* find(unsigned char* data);

    std::map<unsigned char*, Packet*> m_packets;
    std::recursive_mutex m_mutex;
};
