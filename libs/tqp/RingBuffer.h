#pragma once
#include <atomic>
#include <cstddef>

// Byte FIFO whose usable capacity grows on demand up to a fixed maximum. One
// byte of the storage always stays free so that a full ring differs from an
// empty one. Not locked: one thread at a time.
class RingBuffer
{
public:
    RingBuffer(size_t capacity, size_t maxCapacity);
    ~RingBuffer();
    RingBuffer(const RingBuffer&) = delete;
    RingBuffer& operator=(const RingBuffer&) = delete;

    size_t getCapacity() const { return m_nRealCapacity - 1; }
    size_t getRealCapacity() const { return m_nRealCapacity; }
    size_t getByteCanRead() const;
    size_t getByteCanWrite() const;

    // Up to len readable bytes, in order; the number copied.
    size_t read(void* data, size_t len);
    // As read, without consuming.
    size_t copy(void* data, size_t len);
    // min(len, write offset) bytes from the start of the storage.
    size_t copyFromHead(void* data, size_t len);
    // Appends len bytes, growing when needed; len, or 0 when they cannot be
    // stored (nothing is written then).
    size_t write(void* data, size_t len);
    void reset();

    size_t getReadPtrOffset() const { return static_cast<size_t>(m_pRead - m_pBuf); }
    size_t getWritePtrOffset() const { return static_cast<size_t>(m_pWrite - m_pBuf); }

    static void printCounter();
    static int getCounter() { return counter.load(); }

private:
    bool reallocRingBuf(int len);

    size_t m_nMaxRealCapacity;
    size_t m_nRealCapacity;
    char* m_pBuf = nullptr;
    char* m_pRead = nullptr;
    char* m_pWrite = nullptr;

    static std::atomic<int> counter;
};
