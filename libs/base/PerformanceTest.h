#pragma once
#include <cstdint>

// Microsecond stopwatch; printWasteTime() logs the measured span on "CMU".
class PerformanceTest
{
public:
    void begin();
    void end();
    // end - begin in microseconds.
    int64_t getWasteTime() const;
    void printWasteTime() const;

private:
    int64_t m_begin = 0;
    int64_t m_end = 0;
};
