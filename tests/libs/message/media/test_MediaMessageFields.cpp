// The value conversions of the media bodies: numbers also as decimal text,
// unsigned PTZ fields as 32-bit patterns.
#include "MediaMessageFields.h"

#include <Poco/JSON/Parser.h>

#include <gtest/gtest.h>

using ovaro::media::readBits32;
using ovaro::media::readLenient;

namespace {

// The JSON value of a one-element array text, e.g. value("\"12\"").
Poco::Dynamic::Var value(const std::string& json)
{
    Poco::JSON::Parser parser;
    return parser.parse("[" + json + "]").extract<Poco::JSON::Array::Ptr>()->get(0);
}

} // namespace

TEST(MediaMessageFields, Conversions)
{
    struct Case {
        const char* json;
        bool asInt;
        int intValue;
        bool asUnsigned;
        bool asBits32;
        unsigned bits;
    } cases[] = {
        {"12", true, 12, true, true, 12u},
        {R"("12")", true, 12, true, true, 12u},
        {R"(" -3 ")", true, -3, false, true, 4294967293u},
        {"5.9", true, 5, true, true, 5u},
        {"-1", true, -1, false, true, 4294967295u},
        {"2147483648", false, 0, true, true, 2147483648u},
        {"4294967295", false, 0, true, true, 4294967295u},
        {"4294967296", false, 0, false, false, 0u},
        {"-2147483649", false, 0, false, false, 0u},
        {R"("1e3")", false, 0, false, false, 0u},
        {R"("12abc")", false, 0, false, false, 0u},
        {R"("")", false, 0, false, false, 0u},
        {"true", false, 0, false, false, 0u},
        {"null", false, 0, false, false, 0u},
        {"{}", false, 0, false, false, 0u},
    };
    for (const Case& c : cases) {
        const Poco::Dynamic::Var v = value(c.json);
        int i = 7;
        EXPECT_EQ(c.asInt, readLenient(v, i)) << c.json;
        EXPECT_EQ(c.asInt ? c.intValue : 7, i) << c.json;
        unsigned u = 7;
        EXPECT_EQ(c.asUnsigned, readLenient(v, u)) << c.json;
        unsigned b = 7;
        EXPECT_EQ(c.asBits32, readBits32(v, b)) << c.json;
        EXPECT_EQ(c.asBits32 ? c.bits : 7u, b) << c.json;
    }

    long long wide = 0;
    EXPECT_TRUE(readLenient(value(R"("-9223372036854775808")"), wide));
    EXPECT_EQ(INT64_MIN, wide);
    std::vector<int> list = {1};
    EXPECT_TRUE(readLenient(value(R"([2,"3"])"), list));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), list);
    EXPECT_FALSE(readLenient(value(R"([4,"x"])"), list));
}

TEST(MediaMessageFields, DigitGroupsAreNoNumber)
{
    for (const char* json : {R"("1,000")", R"(",5")", R"("5,")", R"(" 1 2 ")"}) {
        int i = 7;
        EXPECT_FALSE(readLenient(value(json), i)) << json;
        EXPECT_EQ(7, i) << json;
        unsigned b = 7;
        EXPECT_FALSE(readBits32(value(json), b)) << json;
    }
}
