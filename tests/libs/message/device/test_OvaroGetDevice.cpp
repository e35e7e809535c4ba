// "get_device" and "get_device_type".
#include "DeviceTestSupport.h"
#include "OvaroGetDeviceMessage.h"
#include "OvaroGetDeviceTypeMessage.h"

using namespace device_test;

namespace {

const char* const kAllQueryKeys =
    R"("UserID":1,"OrgID":2,"DeviceType":3,"DeviceState":4,"DeviceName":"cam","AccessProtocol":5)";

} // namespace

TEST(OvaroGetDeviceTest, RequestWritesQueryAndPage)
{
    struct Case {
        const char* name;
        void (*fill)(OvaroGetDeviceRequestMessage&);
        const char* data;
    } cases[] = {
        {"no filter", [](OvaroGetDeviceRequestMessage&) {},
         R"({"QueryInfo":{"UserID":-99999,"OrgID":-99999,"DeviceType":-99999,"DeviceState":-99999,"DeviceName":"","AccessProtocol":-99999,"IsShowSubOrg":false},"PageInfo":{"Page":-99999,"PageSize":-99999}})"},
        {"one UID",
         [](OvaroGetDeviceRequestMessage& m) {
             m.m_nUserID = 9;
             m.addDeviceInfo("U-1");
             m.m_nPage = 1;
             m.m_nPageSize = 50;
         },
         R"({"QueryInfo":{"UserID":9,"OrgID":-99999,"DeviceType":-99999,"DeviceState":-99999,"DeviceName":"","AccessProtocol":-99999,"IsShowSubOrg":false,"DeviceInfoList":[{"UID":"U-1"}]},"PageInfo":{"Page":1,"PageSize":50}})"},
        {"organisation and references",
         [](OvaroGetDeviceRequestMessage& m) {
             m.m_nUserID = 9;
             m.m_nOrgID = 4;
             m.m_bIsShowSubOrg = true;
             m.m_strDeviceName = "gate";
             ST_MSGDeviceUID ref;
             ref.nDeviceID = 12;
             ref.strDeviceUID = "U-12";
             m.addDeviceUid(ref);
             m.addDeviceInfo("U-1");
         },
         R"({"QueryInfo":{"UserID":9,"OrgID":4,"DeviceType":-99999,"DeviceState":-99999,"DeviceName":"gate","AccessProtocol":-99999,"IsShowSubOrg":true,"DeviceUIDList":[{"DeviceUid":"U-12","DMID":12}],"DeviceInfoList":[{"UID":"U-1"}]},"PageInfo":{"Page":-99999,"PageSize":-99999}})"},
    };
    for (const Case& c : cases) {
        OvaroGetDeviceRequestMessage request;
        c.fill(request);
        const std::string text = device_test::request("get_device", c.data);
        EXPECT_EQ(text, wire(request)) << c.name;
        OvaroGetDeviceRequestMessage back;
        ASSERT_EQ(0, read(back, text)) << c.name;
        EXPECT_EQ(text, wire(back)) << c.name;
    }
}

TEST(OvaroGetDeviceTest, RequestReadsItsFields)
{
    OvaroGetDeviceRequestMessage request;
    ASSERT_EQ(0, read(request, device_test::request("get_device",
                                                   std::string(R"({"QueryInfo":{)") + kAllQueryKeys +
                                                       R"(,"DeviceUIDList":[{"DeviceUid":"A","DMID":1},{"DeviceUid":"B","DMID":2}]},"PageInfo":{"Page":3,"PageSize":20}})")));
    EXPECT_EQ(1, request.m_nUserID);
    EXPECT_EQ(5, request.m_nAccessProtocol);
    EXPECT_EQ("cam", request.m_strDeviceName);
    EXPECT_FALSE(request.m_bIsShowSubOrg) << "absent: stays false";
    ASSERT_EQ(2u, request.m_vecDeviceUID.size());
    EXPECT_EQ("B", request.m_vecDeviceUID[1].strDeviceUID);
    EXPECT_EQ(2, request.m_vecDeviceUID[1].nDeviceID);
    EXPECT_EQ(3, request.m_nPage);
    EXPECT_EQ(20, request.m_nPageSize);
}

TEST(OvaroGetDeviceTest, RequestMissingKeys)
{
    const std::string page = R"(,"PageInfo":{"Page":1,"PageSize":2}})";
    struct Case {
        std::string data;
        const char* key;
    } cases[] = {
        {R"({"PageInfo":{"Page":1,"PageSize":2}})", "QueryInfo"},
        {std::string(R"({"QueryInfo":{)") + kAllQueryKeys + "}}", "PageInfo"},
        {R"({"QueryInfo":{"UserID":1,"OrgID":2,"DeviceType":3,"DeviceState":4,"DeviceName":"cam"})" + page, "AccessProtocol"},
        {std::string(R"({"QueryInfo":{)") + kAllQueryKeys + R"(},"PageInfo":{"Page":1}})", "PageSize"},
        {std::string(R"({"QueryInfo":{)") + kAllQueryKeys + R"(,"DeviceInfoList":[{"UID":"A"},{"Name":"B"}]})" + page, "UID"},
    };
    for (const Case& c : cases)
        expectMissing<OvaroGetDeviceRequestMessage>(device_test::request("get_device", c.data), c.key);

    // A missing UID keeps what was read before it; the page stays as it was.
    OvaroGetDeviceRequestMessage request;
    request.m_nPage = 77;
    EXPECT_EQ(-1103, read(request, device_test::request("get_device", cases[4].data)));
    EXPECT_EQ(1, request.m_nUserID);
    ASSERT_EQ(1u, request.m_vecDeviceInfo.size());
    EXPECT_EQ("A", request.m_vecDeviceInfo[0]);
    EXPECT_EQ(77, request.m_nPage);

    // A missing filter changes nothing.
    OvaroGetDeviceRequestMessage untouched;
    untouched.m_nUserID = 5;
    EXPECT_EQ(-1103, read(untouched, device_test::request("get_device", cases[2].data)));
    EXPECT_EQ(5, untouched.m_nUserID);
}

TEST(OvaroGetDeviceTest, RequestWrongTypes)
{
    const std::string query = std::string(R"({"QueryInfo":{)") + kAllQueryKeys;
    for (const std::string& data : {
             query + R"(,"DeviceInfoList":{"UID":"A"}},"PageInfo":{"Page":1,"PageSize":2}})",
             query + R"(,"DeviceInfoList":["A"]},"PageInfo":{"Page":1,"PageSize":2}})",
             query + R"(,"DeviceUIDList":[{"DeviceUid":"A"}]},"PageInfo":{"Page":1,"PageSize":2}})",
             query + R"(,"IsShowSubOrg":"yes"},"PageInfo":{"Page":1,"PageSize":2}})",
             query + R"(},"PageInfo":[]})",
             std::string(R"({"QueryInfo":3,"PageInfo":{"Page":1,"PageSize":2}})"),
         })
        expectRefused<OvaroGetDeviceRequestMessage>(device_test::request("get_device", data));
}

TEST(OvaroGetDeviceTypeTest, RequestIsTheEnvelopeOnly)
{
    OvaroGetDeviceTypeRequestMessage request;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"get_device_type"})", wire(request));
}

TEST(OvaroGetDeviceTypeTest, ReplyWritesAndReadsTheList)
{
    const std::string golden =
        device_test::reply("get_device_type", R"({"List":[{"Name":"IPC","Code":1,"ID":10},{"Name":"NVR","Code":2,"ID":11}]})");
    OvaroGetDeviceTypeResponseMessage built;
    for (auto [name, code, id] : {std::tuple<const char*, int, int>{"IPC", 1, 10}, {"NVR", 2, 11}}) {
        OvaroDeviceType type;
        type.set_device_type_name(name);
        type.set_device_type_code(code);
        type.set_id(id);
        built.add(type);
    }
    EXPECT_EQ(golden, wire(built));

    OvaroGetDeviceTypeResponseMessage reply;
    ASSERT_EQ(0, read(reply, golden));
    std::vector<OvaroDeviceType> types(4);
    ASSERT_EQ(2, reply.get(types));
    EXPECT_EQ("NVR", types[1].get_device_type_name());
    EXPECT_EQ(11, types[1].get_id());
    EXPECT_EQ(golden, wire(reply));

    OvaroGetDeviceTypeResponseMessage empty;
    EXPECT_EQ(0, read(empty, device_test::reply("get_device_type", R"({"List":[]})")));
    EXPECT_EQ(0, empty.get(types));
    EXPECT_EQ(device_test::reply("get_device_type", R"({"List":[]})"), wire(empty));

    expectMissing<OvaroGetDeviceTypeResponseMessage>(device_test::reply("get_device_type", "{}"), "List");
    expectRefused<OvaroGetDeviceTypeResponseMessage>(device_test::reply("get_device_type", R"({"List":[{"Name":"x","Code":"y","ID":1}]})"));
    expectRefused<OvaroGetDeviceTypeResponseMessage>(device_test::reply("get_device_type", R"({"List":[7]})"));
}

TEST(OvaroGetDeviceTest, ReplyIsTheDeviceListBodyWithCode)
{
    OvaroGetDeviceResponseMessage reply;
    const std::string text = device_test::reply(
        "get_device",
        R"({"PageInfo":{"Page":1,"Pages":1,"PageSize":50,"SelfSize":0,"TotalSize":0},"TotalOnlineSize":0,"TotalOfflineSize":0,"DeviceList":[]})",
        -6000);
    EXPECT_EQ(0, read(reply, text));
    EXPECT_EQ(-6000, reply.getCode());
    std::vector<OvaroDevice> devices;
    EXPECT_EQ(0, reply.getDevice(devices));
    EXPECT_EQ(text, wire(reply));
}
