#pragma once
#include <cstdint>
#include <mutex>

// Counts, per block, the frames that were covered while a reader still held them.
class CycleBufferListener
{
public:
    static constexpr int BLOCK_COUNT = 33;

    // The block's count plus 1; -1 for a block outside 0 to 32.
    int pushException(int block);
    // The count less 1 (never below 0); -1 outside 0 to 32.
    int popException(int block);
    // The count; -3 outside 0 to 32.
    int getExceptionNum(int block);

private:
    std::mutex m_mutex;
    int16_t m_exceptions[BLOCK_COUNT] = {};
};
