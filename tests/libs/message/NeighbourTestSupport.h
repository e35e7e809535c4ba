#pragma once
// Helpers of the tests of the smaller message families (server, alarm,
// thermal, person, archive, compare strategy, snapshot, compare result,
// temperature, attendance): wire texts, golden round trips through the
// registry, missing-key and wrong-type checks, and the registry entries.
#include "LogCapture.h"
#include "OvaroMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace neighbour_test {

inline std::string wire(OvaroMessage& m)
{
    std::string text;
    EXPECT_EQ(0, m.toString(text));
    return text;
}

// {"Version":"1.0","Cmd":cmd,"Data":data}; data "" leaves "Data" out.
inline std::string request(const std::string& cmd, const std::string& data)
{
    return R"({"Version":"1.0","Cmd":")" + cmd + '"' + (data.empty() ? "" : R"(,"Data":)" + data) + "}";
}

inline std::string reply(const std::string& cmd, int code)
{
    return R"({"Version":"1.0","Cmd":")" + cmd + R"(","Code":)" + std::to_string(code) + "}";
}

// A text read through the registry: the new message (null when none) and the result.
struct Built {
    int rc;
    std::unique_ptr<OvaroMessage> message;
};

inline Built build(const std::string& text)
{
    OvaroMessage* out = nullptr;
    const int rc = OvaroMessage::toObject(text, out);
    return Built{rc, std::unique_ptr<OvaroMessage>(out)};
}

// One golden case: the message that fill() builds writes exactly text, and
// the text read back through the registry writes it again.
struct Golden {
    const char* name;
    std::function<std::unique_ptr<OvaroMessage>()> fill;
    std::string text;
};

inline void expectGolden(const std::vector<Golden>& cases)
{
    for (const Golden& g : cases) {
        std::unique_ptr<OvaroMessage> written = g.fill();
        EXPECT_EQ(g.text, wire(*written)) << g.name;
        Built back = build(g.text);
        ASSERT_EQ(0, back.rc) << g.name;
        ASSERT_TRUE(back.message) << g.name;
        EXPECT_EQ(written->getClassName(), back.message->getClassName()) << g.name;
        EXPECT_EQ(g.text, wire(*back.message)) << g.name << " (read back)";
    }
}

template <class M>
std::unique_ptr<OvaroMessage> filled(const std::function<void(M&)>& fill)
{
    auto m = std::make_unique<M>();
    fill(*m);
    return m;
}

inline std::string missingLine(const std::string& key)
{
    return "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!PATTERN_CHECK_JSON_KEY " + key + " miss match!";
}

struct Missing {
    std::string text;
    std::string key;
};

// Each text gives -1103 through the registry with the one line naming key.
inline void expectMissing(const std::vector<Missing>& cases)
{
    for (const Missing& c : cases) {
        kestrow::test::LogCapture log({"MSG"});
        Built built = build(c.text);
        EXPECT_EQ(-1103, built.rc) << c.text;
        EXPECT_EQ(std::vector<std::string>{missingLine(c.key)}, log.texts("MSG")) << c.text;
    }
}

// Each text is refused with a negative code, without an exception.
inline void expectRefused(const std::vector<std::string>& texts)
{
    kestrow::test::LogCapture quiet({"MSG"});
    for (const std::string& text : texts) {
        Built built;
        EXPECT_NO_THROW(built = build(text)) << text;
        EXPECT_LT(built.rc, 0) << text;
    }
}

struct Entry {
    const char* cmd;
    const char* requestClass;
    const char* replyClass;
};

// Every command builds its request and reply classes through the registry;
// each reply reads "Code".
inline void expectRegistered(const std::vector<Entry>& entries)
{
    kestrow::test::LogCapture quiet({"MSG"});
    for (const Entry& e : entries) {
        Built req = build(request(e.cmd, "{}"));
        ASSERT_TRUE(req.message) << e.cmd;
        EXPECT_TRUE(req.rc == 0 || req.rc == -1103) << e.cmd << " " << req.rc;
        EXPECT_EQ(e.requestClass, req.message->getClassName()) << e.cmd;
        EXPECT_EQ(e.cmd, req.message->getCmd());

        Built rep = build(reply(e.cmd, -7005));
        ASSERT_EQ(0, rep.rc) << e.cmd;
        ASSERT_TRUE(rep.message) << e.cmd;
        EXPECT_EQ(e.replyClass, rep.message->getClassName()) << e.cmd;
        EXPECT_EQ(-7005, rep.message->m_nCode) << e.cmd;
        if (std::string(e.replyClass) != "OvaroResponseMessage") {
            EXPECT_EQ(reply(e.cmd, -7005), wire(*rep.message)) << e.cmd;
        }
    }
}

} // namespace neighbour_test
