#include "CycleBufferListener.h"

int CycleBufferListener::pushException(int block)
{
    if (block < 0 || block >= BLOCK_COUNT)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    return ++m_exceptions[block];
}

int CycleBufferListener::popException(int block)
{
    if (block < 0 || block >= BLOCK_COUNT)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_exceptions[block] > 0)
        --m_exceptions[block];
    return m_exceptions[block];
}

int CycleBufferListener::getExceptionNum(int block)
{
    if (block < 0 || block >= BLOCK_COUNT)
        return -3;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_exceptions[block];
}
