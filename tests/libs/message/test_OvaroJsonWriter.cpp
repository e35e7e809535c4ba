#include "OvaroJsonWriter.h"

#include <Poco/JSON/Array.h>
#include <Poco/JSON/Object.h>
#include <Poco/JSON/Parser.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Poco::Dynamic::Var;
using Poco::JSON::Array;
using Poco::JSON::Object;

namespace {

std::string text(const Var& v)
{
    std::string out;
    ovaro::json::write(v, out);
    return out;
}

} // namespace

TEST(OvaroJsonWriter, EscapesStrings)
{
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"a/b", R"("a\/b")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        // Other control bytes are standard JSON escapes, so that the text parses.
        {std::string("\x01", 1), R"("\u0001")"},
        {std::string("x\x1fy", 3), R"("x\u001fy")"},
        {std::string("\0", 1), R"("\u0000")"},
        // Bytes of multi-byte UTF-8 characters and DEL stay as they are.
        {"Gr\xC3\xBC\xC3\x9F\x7F", "\"Gr\xC3\xBC\xC3\x9F\x7F\""},
        {"", R"("")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, text(c.in)) << c.in;
}

TEST(OvaroJsonWriter, WritesNumbersInShortestForm)
{
    EXPECT_EQ("36.5", text(36.5));
    EXPECT_EQ("0.1", text(0.1));
    EXPECT_EQ("0.1", text(0.1f)); // a float field is not widened to 0.10000000149...
    EXPECT_EQ("1e+100", text(1e100));
    EXPECT_EQ("-99999", text(-99999));
    EXPECT_EQ("-99999", text(-99999.0));
    EXPECT_EQ("4294967295", text(4294967295u));
    EXPECT_EQ("-9223372036854775808", text(std::numeric_limits<Poco::Int64>::min()));
    EXPECT_EQ("18446744073709551615", text(std::numeric_limits<Poco::UInt64>::max()));
    EXPECT_EQ("true", text(true));
    EXPECT_EQ("null", text(Var()));
    EXPECT_EQ("null", text(std::nan("")));
    EXPECT_EQ("null", text(std::numeric_limits<double>::infinity()));
}

TEST(OvaroJsonWriter, KeepsInsertionOrderAndReplacesInPlace)
{
    Object::Ptr inner = new Object(Poco::JSON_PRESERVE_KEY_ORDER);
    inner->set("z", 1);
    inner->set("a", "x");
    Array::Ptr list = new Array;
    list->add(3);
    list->add(inner);
    list->add(Var());
    Object root(Poco::JSON_PRESERVE_KEY_ORDER);
    root.set("Version", "1.0");
    root.set("Cmd", "c");
    root.set("Data", list);
    root.set("Cmd", "d");
    std::string out;
    ovaro::json::write(root, out);
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"d","Data":[3,{"z":1,"a":"x"},null]})", out);
}

TEST(OvaroJsonWriter, TextReadsBackToTheSameValues)
{
    std::string awkward;
    for (int c = 0; c < 256; ++c)
        awkward.push_back(static_cast<char>(c));
    // Only valid UTF-8 is expected to round-trip through a JSON parser.
    awkward = awkward.substr(0, 128) + "\xE2\x82\xAC";
    Object root(Poco::JSON_PRESERVE_KEY_ORDER);
    root.set("s", awkward);
    root.set("d", 0.30000000000000004);
    root.set("f", 36.6f);
    std::string out;
    ovaro::json::write(root, out);

    Poco::JSON::Parser parser;
    Object::Ptr back = parser.parse(out).extract<Object::Ptr>();
    EXPECT_EQ(awkward, back->getValue<std::string>("s"));
    EXPECT_EQ(0.30000000000000004, back->getValue<double>("d"));
    EXPECT_EQ(36.6f, static_cast<float>(back->getValue<double>("f")));
}
