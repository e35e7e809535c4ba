#pragma once
// Shared checks for the model tests: start-value tables and the behaviour of
// the result views that write into a caller's vector.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modeltest {

// One row of a start-value table: what a new record reads, what it should read.
struct StartValue {
    const char* field;
    double actual;
    double expected;
};

inline void expectStartValues(const std::vector<StartValue>& table)
{
    for (const StartValue& row : table) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(row.expected, row.actual);
    }
}

// A result view bound to a caller's vector appends single rows, replaces the
// contents with a given vector (its own vector excepted), does nothing while
// unbound and leaves the caller's vector alone when it goes away.
//   make(std::vector<Row>*): the view, bound to the vector (unbound for null)
//   mark(Row&, int) / tag(const Row&): tell rows apart
template <class Row, class Make, class Mark, class Tag>
void expectBoundViewSemantics(Make make, Mark mark, Tag tag)
{
    auto row = [&](int n) {
        Row r;
        mark(r, n);
        return r;
    };
    auto tags = [&](const std::vector<Row>& rows) {
        std::vector<int> out;
        for (const Row& r : rows)
            out.push_back(tag(r));
        return out;
    };

    {
        SCOPED_TRACE("unbound");
        auto view = make(nullptr);
        std::vector<Row> given{row(1), row(2)};
        view.add(row(3));
        view.add(given);
        EXPECT_EQ((std::vector<int>{1, 2}), tags(given));
    }

    std::vector<Row> owned{row(1), row(2), row(3)};
    {
        auto view = make(&owned);

        view.add(std::vector<Row>{row(7), row(8)});
        EXPECT_EQ((std::vector<int>{7, 8}), tags(owned)) << "a vector replaces, it does not append";

        view.add(std::vector<Row>{row(5), row(6)});
        EXPECT_EQ((std::vector<int>{5, 6}), tags(owned)) << "only the second vector is left";

        Row single = row(9);
        view.add(single);
        mark(single, 10);
        EXPECT_EQ((std::vector<int>{5, 6, 9}), tags(owned)) << "a single row is appended as a copy";

        view.add(owned);
        EXPECT_EQ((std::vector<int>{5, 6, 9}), tags(owned)) << "its own vector changes nothing";
    }
    EXPECT_EQ((std::vector<int>{5, 6, 9}), tags(owned)) << "the view's end leaves the caller's vector";
}

} // namespace modeltest
