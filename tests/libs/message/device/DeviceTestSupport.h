#pragma once
// Wire texts and readers shared by the device message tests.
#include "LogCapture.h"
#include "OvaroMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace device_test {

// The envelope of a request or push around a "Data" body.
inline std::string request(const std::string& cmd, const std::string& data)
{
    return R"({"Version":"1.0","Cmd":")" + cmd + R"(","Data":)" + data + "}";
}

// The envelope of a reply with "Code".
inline std::string reply(const std::string& cmd, const std::string& data, int code = 0)
{
    return R"({"Version":"1.0","Cmd":")" + cmd + R"(","Code":)" + std::to_string(code) + R"(,"Data":)" + data + "}";
}

inline std::string wire(OvaroMessage& message)
{
    std::string text;
    EXPECT_EQ(0, message.toString(text));
    return text;
}

// Reads text into message as the SDK fills a synchronous reply.
inline int read(OvaroMessage& message, const std::string& text)
{
    return OvaroMessage::toObject(text, message, false);
}

struct Built {
    int rc = 0;
    std::unique_ptr<OvaroMessage> message;
    std::string className() const { return message ? message->getClassName() : std::string("(none)"); }
};

// Builds text through the first registry, as a received text is.
inline Built build(const std::string& text)
{
    OvaroMessage* out = nullptr;
    Built b;
    b.rc = OvaroMessage::toObject(text, out);
    b.message.reset(out);
    return b;
}

// The key named by the single missing-key line logged on "MSG"; empty when
// there is not exactly one such line.
inline std::string missingKeyLogged(const kestrow::test::LogCapture& log)
{
    const std::string prefix = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!PATTERN_CHECK_JSON_KEY ";
    const std::string suffix = " miss match!";
    std::string key;
    int count = 0;
    for (const std::string& line : log.texts("MSG")) {
        if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size() + suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            key = line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
            ++count;
        }
    }
    return count == 1 ? key : std::string();
}

// Reads text into a fresh T and checks -1103 with exactly one missing-key
// line naming key.
template <class T>
void expectMissing(const std::string& text, const std::string& key)
{
    kestrow::test::LogCapture log({"MSG"});
    T message;
    EXPECT_EQ(-1103, read(message, text)) << text;
    EXPECT_EQ(key, missingKeyLogged(log)) << text;
}

// Reads text into a fresh T: a negative result, no exception.
template <class T>
void expectRefused(const std::string& text)
{
    T message;
    int rc = 0;
    EXPECT_NO_THROW(rc = read(message, text)) << text;
    EXPECT_LT(rc, 0) << text;
}

} // namespace device_test
