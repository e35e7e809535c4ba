// "start_search_device", "stop_search_device" and the search push.
#include "DeviceTestSupport.h"
#include "OvaroDeviceSearchSettings.h"
#include "OvaroSearchDeviceNotifyMessage.h"
#include "OvaroStartSearchMessage.h"

using namespace device_test;

namespace {

const char* const kFound =
    R"({"Type":1,"Protocol":9,"ChannelNum":4,"Port":8000,"Name":"cam","UID":"U","IP":"192.168.1.9","MAC":"aa","Model":"M","Version":"V","ConnectResult":-6006,"SSlControlPort":8443})";

// Restores the process-wide default login after a test changed it.
class SearchSettingsGuard {
public:
    SearchSettingsGuard()
        : m_user(OvaroDeviceSearchSettings::instance().defaultUserName()),
          m_password(OvaroDeviceSearchSettings::instance().defaultPassword()) {}
    ~SearchSettingsGuard()
    {
        OvaroDeviceSearchSettings::instance().setDefaultUserName(m_user);
        OvaroDeviceSearchSettings::instance().setDefaultPassword(m_password);
    }

private:
    std::string m_user;
    std::string m_password;
};

} // namespace

TEST(OvaroStartSearchTest, NewRequestCarriesNoBuiltInPassword)
{
    OvaroStartSearchRequestMessage request;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"start_search_device","Data":{"User":"admin","Pwd":"","ProtocolList":[],"IPRangeList":[]}})",
              wire(request));
}

TEST(OvaroStartSearchTest, ConfiguredDefaultsAndOperatorEntriesTravel)
{
    SearchSettingsGuard guard;
    OvaroDeviceSearchSettings::instance().setDefaultUserName("operator");
    OvaroDeviceSearchSettings::instance().setDefaultPassword("configured");
    OvaroStartSearchRequestMessage defaults;
    EXPECT_EQ("operator", defaults.m_strUser);
    EXPECT_EQ("configured", defaults.m_strPwd);

    OvaroStartSearchRequestMessage request;
    request.m_strUser = "root";
    request.m_strPwd = "entered";
    std::pair<std::string, std::string> range{"192.168.1.1", "192.168.1.254"};
    request.addIPRange(range);
    const std::string text = device_test::request(
        "start_search_device",
        R"({"User":"root","Pwd":"entered","ProtocolList":[],"IPRangeList":[{"Begin":"192.168.1.1","End":"192.168.1.254"}]})");
    EXPECT_EQ(text, wire(request));

    OvaroStartSearchRequestMessage back;
    ASSERT_EQ(0, read(back, device_test::request(
                             "start_search_device",
                             R"({"User":"root","Pwd":"entered","ProtocolList":[3,9],"IPRangeList":[{"Begin":"a","End":"b"}]})")));
    std::vector<int> ids{1};
    EXPECT_EQ(2, back.getProtocolIDList(ids));
    EXPECT_EQ((std::vector<int>{3, 9}), ids);
    ASSERT_EQ(1u, back.m_vecIPRange.size());
    EXPECT_EQ("b", back.m_vecIPRange[0].second);
    EXPECT_EQ("entered", back.m_strPwd);
}

TEST(OvaroStartSearchTest, MissingListsGiveMinusOneAndMissingLoginMinus1103)
{
    {
        kestrow::test::LogCapture log({"MSG"});
        OvaroStartSearchRequestMessage request;
        EXPECT_EQ(-1, read(request, device_test::request("start_search_device",
                                                         R"({"User":"u","Pwd":"p","IPRangeList":[]})")));
        EXPECT_TRUE(log.contains("MSG", "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!PATTERN_CHECK_JSON_OBJECT_IS_NULL obj is null!"));
    }
    {
        OvaroStartSearchRequestMessage request;
        EXPECT_EQ(-1, read(request, device_test::request("start_search_device",
                                                         R"({"User":"u","Pwd":"p","ProtocolList":[4],"IPRangeList":{}})")));
        std::vector<int> ids;
        EXPECT_EQ(1, request.getProtocolIDList(ids)) << "the ids read stay";
    }
    {
        kestrow::test::LogCapture log({"MSG"});
        OvaroStartSearchRequestMessage request;
        const std::string before = request.m_strUser;
        EXPECT_EQ(-1103, read(request, device_test::request(
                                           "start_search_device",
                                           R"({"User":"u","ProtocolList":[4],"IPRangeList":[{"Begin":"a","End":"b"}]})")));
        EXPECT_EQ("Pwd", missingKeyLogged(log));
        EXPECT_EQ(1u, request.m_vecIPRange.size());
        EXPECT_EQ(1u, request.m_vecProtocolID.size());
        EXPECT_EQ(before, request.m_strUser);
    }
    expectMissing<OvaroStartSearchRequestMessage>(
        device_test::request("start_search_device", R"({"Pwd":"p","ProtocolList":[],"IPRangeList":[]})"), "User");
    expectMissing<OvaroStartSearchRequestMessage>(
        device_test::request("start_search_device", R"({"User":"u","Pwd":"p","ProtocolList":[],"IPRangeList":[{"Begin":"a"}]})"),
        "End");
    expectRefused<OvaroStartSearchRequestMessage>(
        device_test::request("start_search_device", R"({"User":"u","Pwd":"p","ProtocolList":["x"],"IPRangeList":[]})"));
    expectRefused<OvaroStartSearchRequestMessage>(
        device_test::request("start_search_device", R"({"User":"u","Pwd":"p","ProtocolList":[],"IPRangeList":[3]})"));
}

TEST(OvaroStartSearchTest, ReplyAndStopCarryOnlyTheEnvelope)
{
    OvaroStartSearchResponseMessage started;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"start_search_device","Code":0})", wire(started));
    OvaroStopSearchRequestMessage stop;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"stop_search_device"})", wire(stop));
    OvaroStopSearchResponseMessage stopped;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"stop_search_device","Code":0})", wire(stopped));
}

TEST(OvaroSearchDeviceNotifyTest, PushWritesAndReadsTheFoundDevices)
{
    OvaroSearchDeviceNotifyMessage fresh;
    OvaroSearchDeviceInfo unset;
    fresh.addDevice(unset);
    EXPECT_EQ(device_test::request(
                  "search_device_notify_message",
                  R"({"DeviceList":[{"Type":0,"Protocol":-1,"ChannelNum":0,"Port":0,"Name":"","UID":"","IP":"","MAC":"","Model":"","Version":"","ConnectResult":0,"SSlControlPort":0}]})"),
              wire(fresh));

    const std::string text = device_test::request("search_device_notify_message", std::string(R"({"DeviceList":[)") + kFound + "]}");
    OvaroSearchDeviceNotifyMessage push;
    ASSERT_EQ(0, read(push, text));
    std::vector<OvaroSearchDeviceInfo> devices(3);
    ASSERT_EQ(1, push.getDevice(devices));
    EXPECT_EQ(9, devices[0].nProtocol);
    EXPECT_EQ(8443, devices[0].usSSLControlPort);
    EXPECT_EQ(-6006, devices[0].nConnectResult);
    EXPECT_EQ(text, wire(push));

    OvaroSearchDeviceNotifyMessage noSsl;
    ASSERT_EQ(0, read(noSsl, device_test::request(
                                 "search_device_notify_message",
                                 R"({"DeviceList":[{"Type":1,"Protocol":9,"ChannelNum":4,"Port":8000,"Name":"cam","UID":"U","IP":"i","MAC":"aa","Model":"M","Version":"V","ConnectResult":0}]})")));
    EXPECT_EQ(0, noSsl.m_vecDevice.at(0).usSSLControlPort);
}

TEST(OvaroSearchDeviceNotifyTest, PushFailures)
{
    kestrow::test::LogCapture log({"MSG"});
    OvaroSearchDeviceNotifyMessage push;
    std::string noMac = kFound;
    noMac.replace(noMac.find(R"("MAC":"aa",)"), 11, "");
    EXPECT_EQ(-1103, read(push, device_test::request("search_device_notify_message",
                                                     std::string(R"({"DeviceList":[)") + kFound + "," + noMac + "," + kFound + "]}")));
    EXPECT_EQ("MAC", missingKeyLogged(log));
    EXPECT_EQ(1u, push.m_vecDevice.size());

    expectMissing<OvaroSearchDeviceNotifyMessage>(device_test::request("search_device_notify_message", "{}"), "DeviceList");
    std::string noProtocol = kFound;
    noProtocol.replace(noProtocol.find(R"("Protocol":9,)"), 13, "");
    expectMissing<OvaroSearchDeviceNotifyMessage>(
        device_test::request("search_device_notify_message", R"({"DeviceList":[)" + noProtocol + "]}"), "Protocol");
    std::string bigPort = kFound;
    bigPort.replace(bigPort.find("8443"), 4, "70000");
    expectRefused<OvaroSearchDeviceNotifyMessage>(
        device_test::request("search_device_notify_message", R"({"DeviceList":[)" + bigPort + "]}"));
    expectRefused<OvaroSearchDeviceNotifyMessage>(
        device_test::request("search_device_notify_message", R"({"DeviceList":"none"})"));
    OvaroSearchDeviceNotifyMessage empty;
    EXPECT_EQ(0, read(empty, device_test::request("search_device_notify_message", R"({"DeviceList":[]})")));
    EXPECT_TRUE(empty.m_vecDevice.empty());
}
