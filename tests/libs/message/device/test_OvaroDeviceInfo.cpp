// The device list body and "get_device_info".
#include "DeviceTestSupport.h"
#include "OvaroGetDeviceInfoMessage.h"
#include "OvaroGetDeviceMessage.h"
#include "OvaroJsonWriter.h"

#include <Poco/JSON/Parser.h>

using namespace device_test;

namespace {

const char* const kFreshDevice =
    R"({"Name":"","UID":"","AuthName":"","AuthPwd":"","IP":"","Port":-99999,"MAC":"","Site":"","State":-99999,)"
    R"("TypeID":-99999,"ChannelNum":-99999,"AccessProtocol":-99999,"CtrlPort":-99999,"HttpPort":-99999,"Model":"",)"
    R"("Version":"","OrgID":-99999,"Updating":0,"UpdatePackage":"","CheckDevTypeflag":false,"AIDetectType":-99999,)"
    R"("ActiveRegister":false,"CapabilityCode":-99999,"DeviceProvider":""})";

// A numbered, balanced, actively registering device: "ID" and the
// load-balance keys stand before "OrgID", which is read among the first keys.
const char* const kFullDevice =
    R"({"Name":"Gate","UID":"U-1","AuthName":"admin","AuthPwd":"pw","IP":"10.0.0.5","Port":9000,"MAC":"aa:bb",)"
    R"("Site":"North","State":1,"TypeID":2,"ChannelNum":4,"AccessProtocol":3,"CtrlPort":9000,"HttpPort":80,)"
    R"("Model":"M1","Version":"V2","ID":12,"LoadBalance":0,"NruId":3,"DozId":4,"IAUId":5,"OrgID":7,"Updating":1,)"
    R"("UpdatePackage":"pkg","CheckDevTypeflag":true,"AIDetectType":6,"ActiveRegister":true,"CapabilityCode":8,)"
    R"("DeviceProvider":"P"})";

OvaroDevice fullDevice()
{
    OvaroDevice d;
    d.set_device_name("Gate");
    d.set_device_uid("U-1");
    d.set_device_authname("admin");
    d.set_device_authpassword("pw");
    d.set_device_ip("10.0.0.5");
    d.set_device_port(9000);
    d.set_device_mac("aa:bb");
    d.set_site("North");
    d.set_device_state(1);
    d.set_device_type_id(2);
    d.set_input_number(4);
    d.set_access_protocol(3);
    d.set_http_port(80);
    d.set_device_model("M1");
    d.set_device_version("V2");
    d.set_id(12);
    d.set_load_balance(0);
    d.set_nru_id(3);
    d.set_doz_id(4);
    d.set_iau_id(5);
    d.set_group_id(7);
    d.set_updating(1);
    d.set_updatePackage("pkg");
    d.set_checkDevType(true);
    d.set_ai_detect(6);
    d.active_register = 1;
    d.set_capability_code(8);
    d.set_device_provider("P");
    return d;
}

std::string pageInfo(const std::string& devices, const std::string& page = R"({"Page":1,"Pages":2,"PageSize":3,"SelfSize":4,"TotalSize":5})")
{
    return R"({"PageInfo":)" + page + R"(,"TotalOnlineSize":6,"TotalOfflineSize":7,"DeviceList":[)" + devices + "]}";
}

// kFullDevice with keys removed or replaced (value "" removes the key).
std::string deviceWith(std::initializer_list<std::pair<const char*, const char*>> changes)
{
    Poco::JSON::Parser parser(new Poco::JSON::ParseHandler(true));
    auto object = parser.parse(kFullDevice).extract<Poco::JSON::Object::Ptr>();
    for (const auto& change : changes) {
        if (std::string(change.second).empty())
            object->remove(change.first);
        else
            object->set(change.first, Poco::JSON::Parser()
                                          .parse(std::string("[") + change.second + "]")
                                          .extract<Poco::JSON::Array::Ptr>()
                                          ->get(0));
    }
    std::string out;
    ovaro::json::write(*object, out);
    return out;
}

} // namespace

TEST(OvaroDeviceInfoTest, WritesTheDeviceListBody)
{
    struct Case {
        const char* name;
        std::vector<OvaroDevice> devices;
        std::string data;
    };
    OvaroDevice unnumbered = fullDevice();
    unnumbered.set_id(0);
    unnumbered.set_load_balance(-99999);
    unnumbered.active_register = 0;
    const std::string unnumberedText = deviceWith({{"ID", ""}, {"LoadBalance", ""}, {"NruId", ""}, {"DozId", ""},
                                                   {"IAUId", ""}, {"ActiveRegister", "false"}});
    const std::string unsetPage = R"({"Page":-99999,"Pages":-99999,"PageSize":-99999,"SelfSize":-99999,"TotalSize":-99999})";
    Case cases[] = {
        {"empty", {}, R"({"PageInfo":)" + unsetPage + R"(,"TotalOnlineSize":-99999,"TotalOfflineSize":-99999,"DeviceList":[]})"},
        {"fresh device", {OvaroDevice()},
         R"({"PageInfo":)" + unsetPage + R"(,"TotalOnlineSize":-99999,"TotalOfflineSize":-99999,"DeviceList":[)" +
             kFreshDevice + "]}"},
        {"numbered and unnumbered", {fullDevice(), unnumbered},
         R"({"PageInfo":)" + unsetPage + R"(,"TotalOnlineSize":-99999,"TotalOfflineSize":-99999,"DeviceList":[)" +
             kFullDevice + "," + unnumberedText + "]}"},
    };
    for (Case& c : cases) {
        OvaroGetDeviceResponseMessage reply;
        reply.setDevice(c.devices);
        EXPECT_EQ(device_test::reply("get_device", c.data), wire(reply)) << c.name;
    }
}

TEST(OvaroDeviceInfoTest, ReadsTheBodyAndWritesItBack)
{
    OvaroGetDeviceResponseMessage reply;
    const std::string text = device_test::reply("get_device", pageInfo(std::string(kFullDevice) + "," + kFreshDevice));
    ASSERT_EQ(0, read(reply, text));
    EXPECT_EQ(1, reply.m_nPage);
    EXPECT_EQ(2, reply.m_nPages);
    EXPECT_EQ(3, reply.m_nPageSize);
    EXPECT_EQ(4, reply.m_nSelfSize);
    EXPECT_EQ(5, reply.m_nTotalSize);
    EXPECT_EQ(6, reply.m_nTotalOnlineSize);
    EXPECT_EQ(7, reply.m_nTotalOfflineSize);
    std::vector<OvaroDevice> devices(5);
    ASSERT_EQ(2, reply.getDevice(devices));
    ASSERT_EQ(2u, devices.size());
    OvaroDevice& d = devices[0];
    EXPECT_EQ("Gate", d.get_device_name());
    EXPECT_EQ("pw", d.get_device_authpassword());
    EXPECT_EQ(9000, d.get_device_port());
    EXPECT_EQ(12, d.get_id());
    EXPECT_EQ(7, d.get_group_id());
    EXPECT_EQ(0, d.get_load_balance());
    EXPECT_EQ(5, d.get_iau_id());
    EXPECT_EQ(1, d.active_register);
    EXPECT_TRUE(d.get_checkDevType());
    EXPECT_EQ(-99999, d.get_cmu_id()) << "no key carries it";
    EXPECT_EQ(0, devices[1].active_register) << "false stores 0";
    EXPECT_EQ(-99999, devices[1].get_id());
    // The fresh device comes back without "ID" and load-balance keys.
    EXPECT_EQ(text, wire(reply));
}

TEST(OvaroDeviceInfoTest, CtrlPortIsTheFieldOfPortAndWins)
{
    OvaroGetDeviceResponseMessage reply;
    ASSERT_EQ(0, read(reply, device_test::reply("get_device", pageInfo(deviceWith({{"Port", "8000"}, {"CtrlPort", "9000"}})))));
    std::vector<OvaroDevice> devices;
    reply.getDevice(devices);
    ASSERT_EQ(1u, devices.size());
    EXPECT_EQ(9000, devices[0].get_device_port());
    std::string text = wire(reply);
    EXPECT_NE(std::string::npos, text.find(R"("Port":9000,)"));
    EXPECT_NE(std::string::npos, text.find(R"("CtrlPort":9000,)"));
}

TEST(OvaroDeviceInfoTest, LoadBalanceKeysGoTogether)
{
    // Without "LoadBalance" the balance ids are not read, even when present.
    OvaroGetDeviceResponseMessage reply;
    ASSERT_EQ(0, read(reply, device_test::reply("get_device",
                                                pageInfo(deviceWith({{"LoadBalance", ""}, {"DozId", ""}, {"IAUId", ""}})))));
    std::vector<OvaroDevice> devices;
    reply.getDevice(devices);
    ASSERT_EQ(1u, devices.size());
    EXPECT_EQ(-99999, devices[0].get_nru_id());
    EXPECT_EQ(-99999, devices[0].get_load_balance());
}

TEST(OvaroDeviceInfoTest, MissingKeysFailTheParse)
{
    struct Case {
        std::string data;
        const char* key;
        std::size_t devicesKept;
    } cases[] = {
        {R"({"PageInfo":{"Page":1,"Pages":2,"PageSize":3,"SelfSize":4,"TotalSize":5},"TotalOnlineSize":6,"DeviceList":[]})",
         "TotalOfflineSize", 0},
        {pageInfo("", R"({"Page":1,"Pages":2,"PageSize":3,"TotalSize":5})"), "SelfSize", 0},
        {pageInfo(deviceWith({{"CtrlPort", ""}})), "CtrlPort", 0},
        {pageInfo(deviceWith({{"UID", ""}, {"OrgID", ""}})), "UID", 0},
        {pageInfo(deviceWith({{"OrgID", ""}, {"TypeID", ""}})), "OrgID", 0},
        {pageInfo(std::string(kFullDevice) + "," + kFullDevice + "," + deviceWith({{"Model", ""}})), "Model", 2},
        {pageInfo(deviceWith({{"IAUId", ""}})), "IAUId", 0},
        {pageInfo(deviceWith({{"NruId", ""}, {"DozId", ""}})), "NruId", 0},
    };
    for (const Case& c : cases) {
        kestrow::test::LogCapture log({"MSG"});
        OvaroGetDeviceResponseMessage reply;
        EXPECT_EQ(-1103, read(reply, device_test::reply("get_device", c.data))) << c.data;
        EXPECT_EQ(c.key, missingKeyLogged(log)) << c.data;
        std::vector<OvaroDevice> devices;
        EXPECT_EQ(static_cast<int>(c.devicesKept), reply.getDevice(devices)) << c.data;
    }
    // The figures stay as they were when a paging key is missing.
    OvaroGetDeviceResponseMessage reply;
    reply.m_nPage = 42;
    read(reply, device_test::reply("get_device", cases[0].data));
    EXPECT_EQ(42, reply.m_nPage);
}

TEST(OvaroDeviceInfoTest, ParsingAppendsAndGetDeviceReplacesTheCallersList)
{
    OvaroGetDeviceResponseMessage reply;
    const std::string text = device_test::reply("get_device", pageInfo(kFullDevice));
    ASSERT_EQ(0, read(reply, text));
    ASSERT_EQ(0, read(reply, text));
    std::vector<OvaroDevice> devices(7);
    EXPECT_EQ(2, reply.getDevice(devices));
    EXPECT_EQ(2u, devices.size());
    // An empty page keeps the list and returns 0.
    OvaroGetDeviceResponseMessage empty;
    EXPECT_EQ(0, read(empty, device_test::reply("get_device", pageInfo(""))));
    EXPECT_EQ(0, empty.getDevice(devices));
    EXPECT_TRUE(devices.empty());
}

TEST(OvaroDeviceInfoTest, MalformedBodiesAreRefused)
{
    for (const std::string& data : {
             std::string("[]"), std::string("5"),
             pageInfo("", "7"),
             std::string(R"({"PageInfo":{"Page":1,"Pages":2,"PageSize":3,"SelfSize":4,"TotalSize":5},"TotalOnlineSize":6,"TotalOfflineSize":7,"DeviceList":{}})"),
             pageInfo("3"),
             pageInfo("null"),
             pageInfo(deviceWith({{"Port", R"("x")"}})),
             pageInfo(deviceWith({{"Name", "[1]"}})),
             pageInfo(deviceWith({{"ActiveRegister", R"({"a":1})"}})),
             pageInfo(deviceWith({{"ID", "1e12"}})),
             pageInfo("", R"({"Page":"one","Pages":2,"PageSize":3,"SelfSize":4,"TotalSize":5})"),
         })
        expectRefused<OvaroGetDeviceResponseMessage>(device_test::reply("get_device", data));
    expectRefused<OvaroGetDeviceResponseMessage>(R"({"Version":"1.0","Cmd":"get_device","Code":0})");
}

TEST(OvaroGetDeviceInfoTest, RequestWritesIdOnlyWhenPositive)
{
    struct Case {
        const char* uid;
        int id;
        const char* data;
    } cases[] = {
        {"U-1", 12, R"({"UID":"U-1","ID":12})"},
        {"U-1", 0, R"({"UID":"U-1"})"},
        {"", -99999, R"({"UID":""})"},
    };
    for (const Case& c : cases) {
        OvaroGetDeviceInfoRequestMessage request;
        request.m_strUID = c.uid;
        request.m_nID = c.id;
        EXPECT_EQ(device_test::request("get_device_info", c.data), wire(request));
    }
    OvaroGetDeviceInfoRequestMessage parsed;
    ASSERT_EQ(0, read(parsed, device_test::request("get_device_info", R"({"UID":"U-2","ID":5})")));
    EXPECT_EQ("U-2", parsed.m_strUID);
    EXPECT_EQ(5, parsed.m_nID);
    expectMissing<OvaroGetDeviceInfoRequestMessage>(device_test::request("get_device_info", R"({"ID":3})"), "UID");
}

TEST(OvaroGetDeviceInfoTest, ReplyReadsCheckedKeysAndWritesItsOrder)
{
    const std::string golden = device_test::reply(
        "get_device_info",
        R"({"DeviceInfo":{"UID":"U-1","ID":12,"IP":"10.0.0.5","Port":9000,"HttpPort":8080,"User":"admin","Pwd":"pw","Protocol":3,"ActiveRegister":true}})");
    OvaroGetDeviceInfoResponseMessage built;
    built.m_strUID = "U-1";
    built.m_nID = 12;
    built.m_strIP = "10.0.0.5";
    built.m_nPort = 9000;
    built.m_nHttpPort = 8080;
    built.m_strUser = "admin";
    built.m_strPwd = "pw";
    built.m_nProtocol = 3;
    built.m_bActiveRegister = true;
    EXPECT_EQ(golden, wire(built));

    // Read in another key order; written back in the platform's.
    OvaroGetDeviceInfoResponseMessage reply;
    ASSERT_EQ(0, read(reply, device_test::reply("get_device_info",
                                                R"({"DeviceInfo":{"ActiveRegister":true,"Pwd":"pw","User":"admin","HttpPort":8080,"Protocol":3,"Port":9000,"IP":"10.0.0.5","ID":12,"UID":"U-1"}})")));
    EXPECT_EQ(8080, reply.m_nHttpPort);
    EXPECT_EQ(golden, wire(reply));

    OvaroGetDeviceInfoResponseMessage fresh;
    EXPECT_EQ(device_test::reply("get_device_info",
                                 R"({"DeviceInfo":{"UID":"","ID":-99999,"IP":"","Port":-99999,"HttpPort":-99999,"User":"","Pwd":"","Protocol":-99999,"ActiveRegister":false}})"),
              wire(fresh));
}

TEST(OvaroGetDeviceInfoTest, ReplyFailures)
{
    // Without "ActiveRegister" the flag stays false.
    OvaroGetDeviceInfoResponseMessage reply;
    EXPECT_EQ(0, read(reply, device_test::reply("get_device_info",
                                                R"({"DeviceInfo":{"UID":"U","ID":1,"IP":"i","Port":1,"HttpPort":2,"User":"u","Pwd":"p","Protocol":3}})")));
    EXPECT_FALSE(reply.m_bActiveRegister);

    // Every key is tested before any is stored.
    OvaroGetDeviceInfoResponseMessage kept;
    kept.m_nID = 77;
    kestrow::test::LogCapture log({"MSG"});
    EXPECT_EQ(-1103, read(kept, device_test::reply("get_device_info",
                                                   R"({"DeviceInfo":{"UID":"U","ID":1,"IP":"i","Port":1,"User":"u","Pwd":"p","Protocol":3}})")));
    EXPECT_EQ("HttpPort", missingKeyLogged(log));
    EXPECT_EQ(77, kept.m_nID);
    EXPECT_TRUE(kept.m_strUID.empty());

    expectMissing<OvaroGetDeviceInfoResponseMessage>(device_test::reply("get_device_info", "{}"), "DeviceInfo");
    expectMissing<OvaroGetDeviceInfoResponseMessage>(
        device_test::reply("get_device_info", R"({"DeviceInfo":{"UID":"U","IP":"i"}})"), "ID");
    expectRefused<OvaroGetDeviceInfoResponseMessage>(device_test::reply("get_device_info", R"({"DeviceInfo":[]})"));
    expectRefused<OvaroGetDeviceInfoResponseMessage>(device_test::reply(
        "get_device_info",
        R"({"DeviceInfo":{"UID":"U","ID":"x","IP":"i","Port":1,"HttpPort":2,"User":"u","Pwd":"p","Protocol":3}})"));
}
