#pragma once
// Helpers of the media and PTZ message tests: wire texts, reading into an
// existing message, and the missing-key check.
#include "LogCapture.h"
#include "OvaroMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace media_test {

inline std::string wire(OvaroMessage& m)
{
    std::string text;
    EXPECT_EQ(0, m.toString(text));
    return text;
}

// A request text: {"Version":"1.0","Cmd":cmd,"Data":data}; data "" leaves "Data" out.
inline std::string request(const std::string& cmd, const std::string& data)
{
    return R"({"Version":"1.0","Cmd":")" + cmd + '"' + (data.empty() ? "" : R"(,"Data":)" + data) + "}";
}

inline std::string reply(const std::string& cmd, int code, const std::string& data)
{
    return R"({"Version":"1.0","Cmd":")" + cmd + R"(","Code":)" + std::to_string(code) +
           (data.empty() ? "" : R"(,"Data":)" + data) + "}";
}

inline int read(const std::string& text, OvaroMessage& m)
{
    return OvaroMessage::toObject(text, m, false);
}

inline std::string missingLine(const std::string& key)
{
    return "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!PATTERN_CHECK_JSON_KEY " + key + " miss match!";
}

// Reads text into m and expects -1103 with exactly one "MSG" line naming key.
inline void expectMissing(const std::string& text, OvaroMessage& m, const std::string& key)
{
    kestrow::test::LogCapture log({"MSG"});
    EXPECT_EQ(-1103, read(text, m)) << text;
    EXPECT_EQ(std::vector<std::string>{missingLine(key)}, log.texts("MSG")) << text;
}

// One golden case: a message filled by fill() writes exactly text.
struct Golden {
    const char* name;
    std::function<std::string()> write;
    std::string text;
};

inline void expectGolden(const std::vector<Golden>& cases)
{
    for (const Golden& g : cases)
        EXPECT_EQ(g.text, g.write()) << g.name;
}

} // namespace media_test
