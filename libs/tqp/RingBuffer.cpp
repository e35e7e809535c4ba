#include "RingBuffer.h"

#include <Poco/Format.h>
#include <Poco/Logger.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::atomic<int> RingBuffer::counter{0};

namespace {

Poco::Logger& logger()
{
    static Poco::Logger& l = Poco::Logger::get("TQP");
    return l;
}

// Stays in release builds: a null pointer here is a caller's bug that must
// not turn into a silent write through null.
void requireData(const void* data)
{
    if (!data) {
        std::fprintf(stderr, "RingBuffer: Assertion `data != NULL' failed.\n");
        std::abort();
    }
}

} // namespace

RingBuffer::RingBuffer(size_t capacity, size_t maxCapacity)
    : m_nMaxRealCapacity(maxCapacity + 1), m_nRealCapacity(capacity + 1)
{
    m_pBuf = static_cast<char*>(std::malloc(m_nRealCapacity));
    if (!m_pBuf) {
        logger().error("RingBuffer malloc buf error!");
        std::abort();
    }
    m_pRead = m_pWrite = m_pBuf;
    ++counter;
}

RingBuffer::~RingBuffer()
{
    std::free(m_pBuf);
    --counter;
}

size_t RingBuffer::getByteCanRead() const
{
    if (m_pWrite >= m_pRead)
        return static_cast<size_t>(m_pWrite - m_pRead);
    return static_cast<size_t>(m_pWrite + m_nRealCapacity - m_pRead);
}

size_t RingBuffer::getByteCanWrite() const { return m_nRealCapacity - 1 - getByteCanRead(); }

size_t RingBuffer::copy(void* data, size_t len)
{
    requireData(data);
    char* out = static_cast<char*>(data);
    if (m_pRead == m_pWrite)
        return 0;
    if (m_pRead < m_pWrite) {
        const size_t n = std::min(len, static_cast<size_t>(m_pWrite - m_pRead));
        std::memcpy(out, m_pRead, n);
        return n;
    }
    const size_t tail = m_nRealCapacity - static_cast<size_t>(m_pRead - m_pBuf);
    if (len < tail) {
        std::memcpy(out, m_pRead, len);
        return len;
    }
    std::memcpy(out, m_pRead, tail);
    const size_t rest = std::min(len - tail, static_cast<size_t>(m_pWrite - m_pBuf));
    std::memcpy(out + tail, m_pBuf, rest);
    return tail + rest;
}

size_t RingBuffer::read(void* data, size_t len)
{
    const size_t n = copy(data, len);
    size_t offset = static_cast<size_t>(m_pRead - m_pBuf) + n;
    if (offset >= m_nRealCapacity)
        offset -= m_nRealCapacity;
    m_pRead = m_pBuf + offset;
    return n;
}

size_t RingBuffer::copyFromHead(void* data, size_t len)
{
    requireData(data);
    const size_t n = std::min(len, getWritePtrOffset());
    std::memcpy(data, m_pBuf, n);
    return n;
}

bool RingBuffer::reallocRingBuf(int len)
{
    if (m_nRealCapacity >= m_nMaxRealCapacity)
        return false;
    const int64_t grown = int64_t(m_nRealCapacity) + int64_t(3) * len / 2;
    const size_t newCapacity = std::min<size_t>(m_nMaxRealCapacity, grown > 0 ? size_t(grown) : m_nRealCapacity);
    if (newCapacity <= m_nRealCapacity)
        return false;
    char* storage = static_cast<char*>(std::malloc(newCapacity));
    if (!storage) {
        logger().error("RingBuffer::reallocRingBuf malloc failed!");
        return false;
    }
    const size_t readable = copy(storage, getByteCanRead());
    std::free(m_pBuf);
    m_pBuf = storage;
    m_pRead = m_pBuf;
    m_pWrite = m_pBuf + readable;
    m_nRealCapacity = newCapacity;
    return true;
}

size_t RingBuffer::write(void* data, size_t len)
{
    requireData(data);
    if (getByteCanWrite() < len) {
        const int request = len > size_t(INT32_MAX) ? INT32_MAX : static_cast<int>(len);
        const bool grown = reallocRingBuf(request);
        if (!grown || getByteCanWrite() < len) {
            logger().error(Poco::format("write failed! no free space! free[%?u] to write [%?u] bufSize[%?u]",
                                        getByteCanWrite(), len, m_nRealCapacity));
            return 0;
        }
    }
    const char* in = static_cast<const char*>(data);
    if (m_pWrite < m_pRead) {
        std::memcpy(m_pWrite, in, len);
        m_pWrite += len;
        return len;
    }
    const size_t tail = m_nRealCapacity - static_cast<size_t>(m_pWrite - m_pBuf);
    if (len < tail) {
        std::memcpy(m_pWrite, in, len);
        m_pWrite += len;
    } else {
        std::memcpy(m_pWrite, in, tail);
        std::memcpy(m_pBuf, in + tail, len - tail);
        m_pWrite = m_pBuf + (len - tail);
    }
    return len;
}

void RingBuffer::reset() { m_pRead = m_pWrite = m_pBuf; }

void RingBuffer::printCounter()
{
    if (logger().debug())
        logger().debug(Poco::format("RingBuffer Counter: %d", counter.load()));
}
