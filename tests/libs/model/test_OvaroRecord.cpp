#include "OvaroRecord.h"

#include <gtest/gtest.h>

namespace {

using IdToNames = std::map<int, std::vector<std::string>>;

class SampleRecord {
public:
    virtual ~SampleRecord() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(float, ratio);
    OVARO_FIELD(double, weight);
    OVARO_FIELD(bool, checked);
    OVARO_FIELD(std::string, name);
    OVARO_FIELD(std::vector<int>, ids);
    OVARO_FIELD(IdToNames, names);
    OVARO_FIELD_INIT(int, updating, 0);
    OVARO_CFIELD(int, level);
};

} // namespace

TEST(OvaroRecord, StartValuesFollowTheFieldType)
{
    SampleRecord r;
    EXPECT_EQ(-99999, r.get_id());
    EXPECT_FLOAT_EQ(-99999.0f, r.get_ratio());
    EXPECT_DOUBLE_EQ(-99999.0, r.get_weight());
    EXPECT_FALSE(r.get_checked());
    EXPECT_TRUE(r.get_name().empty());
    EXPECT_TRUE(r.get_ids().empty());
    EXPECT_TRUE(r.get_names().empty());
    EXPECT_EQ(0, r.get_updating());
    const SampleRecord& c = r;
    EXPECT_EQ(-99999, c.get_level());
}

TEST(OvaroRecord, CopiesAreDeepAndIndependent)
{
    SampleRecord a;
    a.set_name("front door");
    a.set_ids({1, 2});
    a.set_names({{7, {"x"}}});
    SampleRecord b = a;
    b.set_name("back door");
    std::vector<int> more{3};
    b.set_ids(more);
    b.set_names({{7, {"y", "z"}}});
    EXPECT_EQ("front door", a.get_name());
    EXPECT_EQ((std::vector<int>{1, 2}), a.get_ids());
    EXPECT_EQ((std::vector<std::string>{"x"}), a.get_names()[7]);
    EXPECT_EQ((std::vector<int>{3}), b.get_ids());
}
