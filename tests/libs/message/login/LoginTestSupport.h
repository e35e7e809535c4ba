#pragma once
// Helpers of the login message tests.
#include "OvaroMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace logintest {

// The message's wire text.
inline std::string wire(OvaroMessage& message)
{
    std::string text;
    EXPECT_EQ(0, message.toString(text));
    return text;
}

// The envelope of a request of cmd around data.
inline std::string request(const std::string& cmd, const std::string& data)
{
    return R"({"Version":"1.0","Cmd":")" + cmd + R"(","Data":)" + data + "}";
}

// The envelope of a reply of cmd with code 0 around data.
inline std::string reply(const std::string& cmd, const std::string& data)
{
    return R"({"Version":"1.0","Cmd":")" + cmd + R"(","Code":0,"Data":)" + data + "}";
}

} // namespace logintest
