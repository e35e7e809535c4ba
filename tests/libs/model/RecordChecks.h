#pragma once
// Start-value tables for the record tests: each row names a field, what a new
// record reads from it and what it should read.

#include <gtest/gtest.h>

#include <vector>

namespace recordtest {

struct Start {
    const char* field;
    double actual;
    double expected;
};

inline void expectStarts(const std::vector<Start>& table)
{
    for (const Start& row : table) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(row.expected, row.actual);
    }
}

} // namespace recordtest
