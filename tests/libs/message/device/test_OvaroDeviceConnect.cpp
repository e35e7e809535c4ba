// "device_connect_test" and "get_intelligent_device".
#include "DeviceTestSupport.h"
#include "OvaroGetIntelligentDeviceMessage.h"
#include "OvaroTestDeviceConnectMessage.h"

using namespace device_test;

TEST(OvaroTestDeviceConnectTest, RequestWritesAllKeys)
{
    OvaroTestDeviceConnectRequestMessage fresh;
    EXPECT_EQ(device_test::request("device_connect_test",
                                   R"({"IP":"","Port":-99999,"User":"","Pwd":"","Protocol":-99999,"DeviceModel":""})"),
              wire(fresh));
    const std::string text = device_test::request(
        "device_connect_test", R"({"IP":"10.0.0.1","Port":8000,"User":"admin","Pwd":"pw","Protocol":3,"DeviceModel":"M"})");
    OvaroTestDeviceConnectRequestMessage request;
    ASSERT_EQ(0, read(request, text));
    EXPECT_EQ("pw", request.m_strPwd);
    EXPECT_EQ(text, wire(request));

    OvaroTestDeviceConnectRequestMessage noModel;
    ASSERT_EQ(0, read(noModel, device_test::request("device_connect_test",
                                                    R"({"IP":"i","Port":1,"User":"u","Pwd":"p","Protocol":3})")));
    EXPECT_EQ("", noModel.m_strDeviceModel);
}

TEST(OvaroTestDeviceConnectTest, RequestMissingKeyChangesNothing)
{
    OvaroTestDeviceConnectRequestMessage request;
    request.m_strIP = "before";
    kestrow::test::LogCapture log({"MSG"});
    EXPECT_EQ(-1103, read(request, device_test::request("device_connect_test", R"({"IP":"i","User":"u","Protocol":3})")));
    EXPECT_EQ("Port", missingKeyLogged(log));
    EXPECT_EQ("before", request.m_strIP);
    expectRefused<OvaroTestDeviceConnectRequestMessage>(
        device_test::request("device_connect_test", R"({"IP":"i","Port":"eighty","User":"u","Pwd":"p","Protocol":3})"));
    expectRefused<OvaroTestDeviceConnectRequestMessage>(device_test::request("device_connect_test", "7"));
}

TEST(OvaroTestDeviceConnectTest, ReplyCarriesTheResult)
{
    OvaroTestDeviceConnectResponseMessage reply;
    ASSERT_EQ(0, read(reply, device_test::reply("device_connect_test", R"({"ConnectResult":-6006})")));
    EXPECT_EQ(-6006, reply.m_nConnectResult);
    EXPECT_EQ(0, reply.getCode());
    EXPECT_EQ(device_test::reply("device_connect_test", R"({"ConnectResult":-6006})"), wire(reply));

    OvaroTestDeviceConnectResponseMessage empty;
    kestrow::test::LogCapture log({"MSG"});
    EXPECT_EQ(-1103, read(empty, device_test::reply("device_connect_test", "{}", -1)));
    EXPECT_EQ("ConnectResult", missingKeyLogged(log));
    EXPECT_EQ(-99999, empty.m_nConnectResult);
}

TEST(OvaroGetIntelligentDeviceTest, QueryAndReply)
{
    OvaroGetIntelligentDeviceRequestMessage fresh;
    EXPECT_EQ(device_test::request("get_intelligent_device", R"({"UID":"","Type":-99999})"), wire(fresh));
    OvaroGetIntelligentDeviceRequestMessage query;
    query.m_nType = 4;
    kestrow::test::LogCapture log({"MSG"});
    EXPECT_EQ(-1103, read(query, device_test::request("get_intelligent_device", R"({"Type":2})")));
    EXPECT_EQ("UID", missingKeyLogged(log));
    EXPECT_EQ(4, query.m_nType);
    ASSERT_EQ(0, read(query, device_test::request("get_intelligent_device", R"({"UID":"U","Type":2})")));
    EXPECT_EQ(device_test::request("get_intelligent_device", R"({"UID":"U","Type":2})"), wire(query));

    OvaroGetIntelligentDeviceResponseMessage reply;
    EXPECT_EQ(0, read(reply, device_test::reply("get_intelligent_device", R"({"Any":[1,2]})")));
    EXPECT_EQ(0, read(reply, R"({"Version":"1.0","Cmd":"get_intelligent_device","Code":0})"));
    EXPECT_EQ(device_test::reply("get_intelligent_device", "{}"), wire(reply));
}
