// Device access lists between servers and the P2P twins.
#include "DeviceTestSupport.h"
#include "OvaroGetDeviceFromServerMessage.h"

using namespace device_test;

namespace {

const char* const kEntry =
    R"({"User":"admin","Pwd":"pw","IP":"10.0.0.1","Port":8000,"UID":"U-1","Protocol":3,"Type":1,"ActiveRegister":true})";
const char* const kUnsetEntry =
    R"({"User":"","Pwd":"","IP":"","Port":-99999,"UID":"","Protocol":-99999,"Type":-99999,"ActiveRegister":false})";

OvaroDeviceBaseInfo entry()
{
    OvaroDeviceBaseInfo e;
    e.strUser = "admin";
    e.strPwd = "pw";
    e.strIP = "10.0.0.1";
    e.nPort = 8000;
    e.strUID = "U-1";
    e.nProtocol = 3;
    e.nType = 1;
    e.bActiveRegister = true;
    return e;
}

} // namespace

TEST(OvaroDeviceFromServerTest, QueriesWriteUidAndType)
{
    OvaroGetDeviceFromServerRequestMessage fresh;
    EXPECT_EQ(device_test::request("get_device_from_server", R"({"UID":"","Type":-99999})"), wire(fresh));
    OvaroGetP2PDeviceFromServerRequestMessage p2p;
    p2p.m_strUID = "S-1";
    p2p.m_nType = 2;
    const std::string text = device_test::request("get_p2p_device_from_server", R"({"UID":"S-1","Type":2})");
    EXPECT_EQ(text, wire(p2p));
    OvaroGetP2PDeviceFromServerRequestMessage back;
    ASSERT_EQ(0, read(back, text));
    EXPECT_EQ("S-1", back.m_strUID);

    OvaroGetDeviceFromServerRequestMessage kept;
    kept.m_strUID = "before";
    expectMissing<OvaroGetDeviceFromServerRequestMessage>(device_test::request("get_device_from_server", R"({"UID":"x"})"),
                                                          "Type");
    EXPECT_EQ(-1103, read(kept, device_test::request("get_device_from_server", R"({"UID":"x"})")));
    EXPECT_EQ("before", kept.m_strUID);
}

TEST(OvaroDeviceFromServerTest, RepliesAndNoticesWriteTheirKeyOrders)
{
    struct Case {
        const char* name;
        std::unique_ptr<OvaroMessage> message;
        std::string text;
    };
    auto reply = std::make_unique<OvaroGetDeviceFromServerResponseMessage>();
    OvaroDeviceBaseInfo e = entry();
    reply->add(e);
    reply->add(*std::make_unique<OvaroDeviceBaseInfo>());
    auto notice = std::make_unique<OvaroDeviceToServerNotifyMessage>();
    notice->m_nAction = 1;
    notice->add(e);
    auto p2p = std::make_unique<OvaroP2pDeviceToServerNotifyMessage>();
    p2p->m_nAction = 1;
    p2p->m_vecDevice.push_back(e);
    Case cases[] = {
        {"reply", std::move(reply),
         device_test::reply("get_device_from_server", std::string(R"({"DeviceList":[)") + kEntry + "," + kUnsetEntry + "]}")},
        {"notice", std::move(notice),
         device_test::reply("device_to_server_notify", std::string(R"({"Action":1,"DeviceList":[)") + kEntry + "]}")},
        {"p2p notice", std::move(p2p),
         device_test::request("p2p_device_to_server_notify", std::string(R"({"DeviceList":[)") + kEntry + R"(],"Action":1})")},
        {"p2p reply", std::make_unique<OvaroGetP2PDeviceFromServerResponseMessage>(),
         device_test::reply("get_p2p_device_from_server", R"({"DeviceList":[]})")},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.text, wire(*c.message)) << c.name;
}

TEST(OvaroDeviceFromServerTest, ReadsEntriesInTheirCheckOrder)
{
    const std::string text = device_test::reply("get_device_from_server", std::string(R"({"DeviceList":[)") + kEntry + "]}");
    OvaroGetDeviceFromServerResponseMessage reply;
    ASSERT_EQ(0, read(reply, text));
    ASSERT_EQ(0, read(reply, text));
    ASSERT_EQ(2u, reply.m_vecDevice.size());
    EXPECT_EQ("pw", reply.m_vecDevice[0].strPwd);
    EXPECT_TRUE(reply.m_vecDevice[0].bActiveRegister);

    // Without "ActiveRegister" a reply entry keeps false, and writes it.
    OvaroGetDeviceFromServerResponseMessage noFlag;
    ASSERT_EQ(0, read(noFlag, device_test::reply("get_device_from_server",
                                                 R"({"DeviceList":[{"User":"","Pwd":"","IP":"","Port":-99999,"UID":"","Protocol":-99999,"Type":-99999}]})")));
    EXPECT_FALSE(noFlag.m_vecDevice.at(0).bActiveRegister);
    EXPECT_EQ(device_test::reply("get_device_from_server", std::string(R"({"DeviceList":[)") + kUnsetEntry + "]}"), wire(noFlag));

    OvaroGetDeviceFromServerResponseMessage three;
    kestrow::test::LogCapture log({"MSG"});
    EXPECT_EQ(-1103, read(three, device_test::reply("get_device_from_server",
                                                    std::string(R"({"DeviceList":[)") + kEntry + "," + kEntry +
                                                        R"(,{"User":"a","Pwd":"b","UID":"c","IP":"d","Protocol":1,"Type":1}]})")));
    EXPECT_EQ("Port", missingKeyLogged(log));
    EXPECT_EQ(2u, three.m_vecDevice.size());
    expectMissing<OvaroGetDeviceFromServerResponseMessage>(
        device_test::reply("get_device_from_server", R"({"DeviceList":[{"User":"a","Pwd":"b","Port":1,"Protocol":1,"Type":1}]})"),
        "UID");
    expectMissing<OvaroGetDeviceFromServerResponseMessage>(device_test::reply("get_device_from_server", "{}"), "DeviceList");
}

TEST(OvaroDeviceFromServerTest, NoticesNeedTheirAction)
{
    const std::string list = std::string(R"("DeviceList":[)") + kEntry + "]";
    OvaroDeviceToServerNotifyMessage notice;
    ASSERT_EQ(0, read(notice, device_test::reply("device_to_server_notify", "{" + list + R"(,"Action":2})")));
    EXPECT_EQ(2, notice.m_nAction);

    OvaroDeviceToServerNotifyMessage noAction;
    EXPECT_EQ(-1103, read(noAction, device_test::reply("device_to_server_notify", "{" + list + "}")));
    EXPECT_EQ(1u, noAction.m_vecDevice.size()) << "the devices are read all the same";
    OvaroDeviceToServerNotifyMessage noList;
    EXPECT_EQ(-1103, read(noList, device_test::reply("device_to_server_notify", R"({"Action":2})")));
    EXPECT_EQ(-99999, noList.m_nAction);

    expectMissing<OvaroP2pDeviceToServerNotifyMessage>(
        device_test::request("p2p_device_to_server_notify", "{" + list + "}"), "Action");
    // The P2P entry needs its flag.
    expectMissing<OvaroP2pDeviceToServerNotifyMessage>(
        device_test::request("p2p_device_to_server_notify",
                             R"({"Action":1,"DeviceList":[{"User":"a","Pwd":"b","UID":"c","Port":1,"IP":"d","Protocol":1,"Type":1}]})"),
        "ActiveRegister");
    OvaroP2pDeviceToServerNotifyMessage p2p;
    ASSERT_EQ(0, read(p2p, device_test::request("p2p_device_to_server_notify", "{" + list + R"(,"Action":4})")));
    EXPECT_EQ(4, p2p.m_nAction);
    EXPECT_EQ(1u, p2p.m_vecDevice.size());

    expectRefused<OvaroP2pDeviceToServerNotifyMessage>(device_test::request("p2p_device_to_server_notify", R"({"DeviceList":{},"Action":1})"));
    expectRefused<OvaroDeviceToServerNotifyMessage>(device_test::reply("device_to_server_notify", R"({"DeviceList":[],"Action":"go"})"));
    expectRefused<OvaroGetDeviceFromServerResponseMessage>(device_test::reply("get_device_from_server", R"({"DeviceList":[true]})"));
}

TEST(OvaroDeviceFromServerTest, PasswordsAreNotLogged)
{
    kestrow::test::LogCapture log({"MSG", "TQP"});
    OvaroGetDeviceFromServerResponseMessage reply;
    read(reply, device_test::reply("get_device_from_server",
                                   R"({"DeviceList":[{"User":"a","Pwd":"hunter2","UID":"c","Port":"x","IP":"d","Protocol":1,"Type":1}]})"));
    read(reply, R"({"Version":"1.0","Cmd":"get_device_from_server","Code":0,"Data":{"DeviceList":[{"Pwd":"hunter2")");
    EXPECT_FALSE(log.lines().empty());
    for (const std::string& line : log.lines())
        EXPECT_EQ(std::string::npos, line.find("hunter2")) << line;
}
