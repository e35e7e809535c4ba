#include "Codec.h"
#include "LogCapture.h"
#include "OvaroPrivilegeDeviceList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

using kestrow::test::LogCapture;
using kestrow::test::TempDir;
using namespace ovaro::login;

namespace {

// protoc --decode / --encode of ProtoDeviceList on input, as the schema file says.
std::string protoc(const std::string& mode, const std::string& input)
{
    TempDir dir;
    std::string in = dir.write("in.bin", input);
    std::string command = "protoc --" + mode + "=ProtoDeviceList -I " KESTROW_LOGIN_PROTO_DIR " " KESTROW_LOGIN_PROTO_DIR
                          "/GetRoleChannelResponse.proto < " + in + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(nullptr, pipe);
    std::string out;
    char buffer[4096];
    for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    EXPECT_EQ(0, pipe ? pclose(pipe) : -1) << command;
    return out;
}

std::string base64(const std::string& bytes) { return base64Encode(bytes.data(), static_cast<unsigned>(bytes.size())); }

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A list of one device (id 1) with one channel (id 2) whose privilege text is
// `privileges`; without the field when `withField` is false.
std::string oneChannelList(const std::string& privileges, bool withField = true)
{
    std::string channel = std::string("\x08\x02", 2);
    if (withField)
        channel += std::string("\x5a") + char(privileges.size()) + privileges;
    std::string device = std::string("\x08\x01", 2) + "\x5a" + char(channel.size()) + channel;
    return std::string("\x0a") + char(device.size()) + device;
}

std::vector<int> privilegeIds(const OvaroDeviceChannelPrivilege& holder, int channel)
{
    std::vector<OvaroChannelPrivilege> list;
    holder.GetChannelPrivilege(channel, list);
    std::vector<int> ids;
    for (OvaroChannelPrivilege& p : list)
        ids.push_back(p.get_id());
    return ids;
}

OvaroDeviceChannelPrivilege sampleHolder()
{
    OvaroDeviceChannelPrivilege holder;
    OvaroDevice device;
    device.set_id(7);
    device.set_device_name("gate");
    holder.AddDevice(device);
    OvaroChannel first;
    first.set_id(70);
    first.set_channel_name("east");
    first.set_distance_measure_range(2.5f);
    OvaroChannel second;
    second.set_id(71);
    OvaroChannel third;
    third.set_id(72);
    holder.AddChannel(7, first);
    holder.AddChannel(7, second);
    holder.AddChannel(7, third);
    for (int id : {1, 2, 5}) {
        OvaroChannelPrivilege p;
        p.set_id(id);
        p.set_channel_privilege_name("not carried");
        holder.AddChannelPrivilege(70, p);
    }
    holder.AddChannelPrivilege(71, std::vector<OvaroChannelPrivilege>{});
    return holder;
}

} // namespace

TEST(OvaroPrivilegeDeviceList, EncodingIsWhatProtocReads)
{
    std::string bytes = base64Decode(encodePrivilegeDeviceList(sampleHolder()));
    // -99999 as a ten-byte varint (the unset state, field 3) and as the
    // unsigned httpPort (field 16).
    EXPECT_NE(std::string::npos, bytes.find(std::string("\x18\xe1\xf2\xf9\xff\xff\xff\xff\xff\xff\x01", 11)));
    EXPECT_NE(std::string::npos, bytes.find(std::string("\x80\x01\xe1\xf2\xf9\xff\x0f", 7)));

    std::string text = protoc("decode", bytes);
    EXPECT_NE(std::string::npos, text.find("httpPort: 4294867297"));
    EXPECT_NE(std::string::npos, text.find("port: -99999"));
    EXPECT_NE(std::string::npos, text.find("name: \"gate\""));
    EXPECT_NE(std::string::npos, text.find("distanceMeasureRange: 2.5"));
    EXPECT_NE(std::string::npos, text.find("channelPrivileges: \"1,2,5\""));
    // An empty list is an empty text; no list at all is no field.
    EXPECT_NE(std::string::npos, text.find("channelPrivileges: \"\""));
    EXPECT_EQ(2u, count(text, "channelPrivileges:"));
    // The channels' server ids stay absent; the device's are written.
    EXPECT_EQ(1u, count(text, "nruId:"));
    EXPECT_EQ(3u, count(text, "channel {"));
    EXPECT_EQ(1u, count(text, "authpassword: \"\""));
}

TEST(OvaroPrivilegeDeviceList, DecodesWhatProtocWrites)
{
    std::string bytes = protoc("encode", R"(
        device { id: 3 uid: "D3" port: -99999 httpPort: 4294867297 mac: "aa:bb" deviceProvider: "acme"
                 channel { id: 30 name: "cam" nruId: 9 distanceMeasureRange: 1.5 beamWidth: -2 channelPrivileges: "1,2" }
                 channel { id: 31 deviceID: 3 } }
        device { id: 4 })");
    OvaroDeviceChannelPrivilege holder;
    ASSERT_EQ(0, decodePrivilegeDeviceList(base64(bytes), holder));

    ASSERT_EQ(2u, holder.m_vecDevice.size());
    OvaroDevice& d3 = holder.m_vecDevice[0];
    EXPECT_EQ("D3", d3.get_device_uid());
    EXPECT_EQ(-99999, d3.get_device_port());
    EXPECT_EQ(-99999, d3.get_http_port());
    EXPECT_EQ("aa:bb", d3.get_device_mac());
    EXPECT_EQ("acme", d3.get_device_provider());
    EXPECT_EQ(0, d3.get_device_state()); // absent reads as 0, not as unset
    OvaroDevice& d4 = holder.m_vecDevice[1];
    EXPECT_EQ(0, d4.get_device_port());
    EXPECT_EQ("", d4.get_device_name());
    EXPECT_EQ(0u, holder.m_mapDeviceChannel.count(4)); // no channels, no list

    std::vector<OvaroChannel> channels;
    ASSERT_EQ(2, holder.GetChannel(3, channels));
    EXPECT_EQ("cam", channels[0].get_channel_name());
    EXPECT_EQ(-99999, channels[0].get_nru_id()); // in the schema, never mapped
    EXPECT_FLOAT_EQ(1.5f, channels[0].get_distance_measure_range());
    EXPECT_FLOAT_EQ(-2.0f, channels[0].get_beam_width());
    EXPECT_EQ(3, channels[1].get_device_id());
    EXPECT_EQ((std::vector<int>{1, 2}), privilegeIds(holder, 30));
    EXPECT_EQ(0u, holder.m_mapChannelPrivilege.count(31));
}

TEST(OvaroPrivilegeDeviceList, PrivilegeTexts)
{
    struct Case {
        std::string text;
        bool withField;
        std::vector<int> ids;
        std::size_t failures;
        bool hasList;
    } cases[] = {
        {"5", true, {5}, 0, true},
        {"1,2,5", true, {1, 2, 5}, 0, true},
        {"3,,4", true, {3, 4}, 1, true},
        {"7,", true, {7}, 1, true},
        {"-2,x,12a", true, {-2}, 2, true},
        {"99999999999", true, {}, 1, false},
        {"", true, {}, 0, false},
        {"", false, {}, 0, false},
    };
    for (const Case& c : cases) {
        LogCapture log({"TQP"});
        OvaroDeviceChannelPrivilege holder;
        ASSERT_EQ(0, decodePrivilegeDeviceList(base64(oneChannelList(c.text, c.withField)), holder)) << c.text;
        EXPECT_EQ(c.ids, privilegeIds(holder, 2)) << c.text;
        EXPECT_EQ(c.hasList, holder.m_mapChannelPrivilege.count(2) == 1) << c.text;
        EXPECT_EQ(c.failures, log.texts("TQP").size()) << c.text;
        for (const std::string& line : log.texts("TQP"))
            EXPECT_EQ("OvaroGetRoleChannelResponseMessage::parse channelPrivilege failed!", line);
    }
}

TEST(OvaroPrivilegeDeviceList, BrokenTextIsAnErrorAndLeavesTheHolder)
{
    std::string whole = base64(oneChannelList("1,2"));
    std::string bytes = oneChannelList("1,2");
    const std::string cases[] = {
        whole.substr(0, whole.size() - 1),          // cut inside a group
        whole.substr(0, whole.size() - 4) + "A=A=", // padding inside the text
        "AA!A" + whole,                             // foreign character
        whole.substr(0, 8) + "\n" + whole.substr(8), // line break
        whole + "====",                              // too much padding
        base64(bytes.substr(0, bytes.size() - 3)),   // complete Base64 of a cut list
        base64("\xff\xff\xff"),                      // not a device list at all
    };
    for (const std::string& text : cases) {
        OvaroDeviceChannelPrivilege holder;
        holder.AddDevice(OvaroDevice());
        EXPECT_EQ(-1, decodePrivilegeDeviceList(text, holder)) << text;
        EXPECT_EQ(1u, holder.m_vecDevice.size()) << text;
        EXPECT_TRUE(holder.m_mapDeviceChannel.empty()) << text;
    }
}

TEST(OvaroPrivilegeDeviceList, EmptyListIsEmptyText)
{
    EXPECT_EQ("", encodePrivilegeDeviceList(OvaroDeviceChannelPrivilege()));
    OvaroDeviceChannelPrivilege holder;
    EXPECT_EQ(0, decodePrivilegeDeviceList("", holder));
    EXPECT_TRUE(holder.m_vecDevice.empty());
}

TEST(OvaroPrivilegeDeviceList, RoundTripAppendsAndKeepsWhatTheWireCarries)
{
    OvaroDeviceChannelPrivilege source = sampleHolder();
    // A second device with the same id shares the channel list.
    OvaroDevice twin;
    twin.set_id(7);
    twin.set_device_ip("10.0.0.9");
    source.AddDevice(twin);
    std::string text = encodePrivilegeDeviceList(source);

    OvaroDeviceChannelPrivilege holder;
    ASSERT_EQ(0, decodePrivilegeDeviceList(text, holder));
    ASSERT_EQ(0, decodePrivilegeDeviceList(text, holder));
    ASSERT_EQ(4u, holder.m_vecDevice.size());
    EXPECT_EQ("gate", holder.m_vecDevice[0].get_device_name());
    EXPECT_EQ("10.0.0.9", holder.m_vecDevice[1].get_device_ip());
    EXPECT_EQ(-99999, holder.m_vecDevice[0].get_http_port());
    // Two decodings, each with two devices of id 7 carrying three channels.
    std::vector<OvaroChannel> channels;
    ASSERT_EQ(12, holder.GetChannel(7, channels));
    EXPECT_EQ("east", channels[0].get_channel_name());
    EXPECT_FLOAT_EQ(2.5f, channels[0].get_distance_measure_range());
    EXPECT_EQ(-99999, channels[0].get_doz_id());
    std::vector<OvaroChannelPrivilege> privileges;
    holder.GetChannelPrivilege(70, privileges);
    ASSERT_EQ(12u, privileges.size());
    EXPECT_EQ("", privileges[0].get_channel_privilege_name());
    EXPECT_EQ(0u, holder.m_mapChannelPrivilege.count(71)); // an empty list comes back as none
}
