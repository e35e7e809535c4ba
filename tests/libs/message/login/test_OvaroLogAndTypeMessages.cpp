#include "LogCapture.h"
#include "LoginTestSupport.h"
#include "OvaroGetOvaroTypeMessage.h"
#include "OvaroUserLogMessage.h"

using kestrow::test::LogCapture;
using namespace logintest;

namespace {

template <class Message>
void expectMissing(const std::string& text, const std::string& key, Message& m)
{
    LogCapture log({"MSG"});
    EXPECT_EQ(-1103, OvaroMessage::toObject(text, m, false)) << text;
    EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_KEY " + key + " miss match!")) << text;
}

const std::string kEntry = R"({"User":"ann","Time":"2026-01-02 03:04:05","Action":12,"Note":"Save[cam 1]","ModuleName":"TK_DeviceConfig"})";

} // namespace

TEST(OvaroUserLogMessage, AddRequestWireTexts)
{
    OvaroAddUserLogRequestMessage fresh;
    EXPECT_EQ(request("add_user_log", R"({"User":"","Time":"","Action":-99999,"Note":"","ModuleName":""})"), wire(fresh));

    OvaroAddUserLogRequestMessage read;
    ASSERT_EQ(0, OvaroMessage::toObject(request("add_user_log", kEntry), read, false));
    EXPECT_EQ(12, read.getLog().get_type_option_id());
    EXPECT_EQ(-99999, read.getLog().get_id());
    // A copy holds its own entry.
    OvaroAddUserLogRequestMessage copy(read);
    copy.m_log.set_user_name("bob");
    EXPECT_EQ(request("add_user_log", kEntry), wire(read));

    OvaroAddUserLogRequestMessage noModule;
    ASSERT_EQ(0, OvaroMessage::toObject(request("add_user_log", R"({"User":"a","Time":"t","Action":1,"Note":"n"})"), noModule, false));
    EXPECT_EQ("", noModule.getLog().get_module_name());
    OvaroAddUserLogRequestMessage noNote;
    expectMissing(request("add_user_log", R"({"User":"a","Time":"t","Action":1})"), "Note", noNote);
    EXPECT_EQ("", noNote.getLog().get_user_name());
    EXPECT_GT(0, OvaroMessage::toObject(request("add_user_log", R"({"User":"a","Time":"t","Action":"x","Note":""})"), noNote, false));
    expectMissing(request("add_user_log", R"([])"), "Data", noNote);

    OvaroAddUserLogResponseMessage r;
    EXPECT_EQ(0, OvaroMessage::toObject(R"({"Version":"1.0","Cmd":"add_user_log","Code":0})", r, false));
}

TEST(OvaroUserLogMessage, GetRequestWireTexts)
{
    OvaroGetUserLogRequestMessage fresh;
    const std::string unset = request("get_user_log",
        R"({"LogTypeOptionIDList":[],"QueryInfo":{"BeginTime":"","EndTime":"","Keyword":"","UserName":""},"PageInfo":{"Page":-99999,"PageSize":-99999}})");
    EXPECT_EQ(unset, wire(fresh));
    OvaroGetUserLogRequestMessage back;
    ASSERT_EQ(0, OvaroMessage::toObject(unset, back, false));
    std::vector<int> ids{1};
    EXPECT_EQ(0, back.getLogTypeOptionIDList(ids));

    const std::string text = request("get_user_log",
        R"({"LogTypeOptionIDList":[3,4],"QueryInfo":{"BeginTime":"2026-01-01 00:00:00","EndTime":"2026-01-02 00:00:00","Keyword":"cam","UserName":"ann"},)"
        R"("PageInfo":{"Page":2,"PageSize":10}})");
    OvaroGetUserLogRequestMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(text, m, false));
    EXPECT_EQ("cam", m.getKeyword());
    EXPECT_EQ(2, m.getPage());
    EXPECT_EQ(-99999, m.m_nPage); // the paging base stays unset
    EXPECT_EQ(text, wire(m));
}

TEST(OvaroUserLogMessage, GetRequestFailures)
{
    {
        LogCapture log({"MSG"});
        OvaroGetUserLogRequestMessage m;
        EXPECT_EQ(-1, OvaroMessage::toObject(request("get_user_log", R"({"QueryInfo":{},"PageInfo":{}})"), m, false));
        EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_OBJECT_IS_NULL obj is null!"));
        EXPECT_EQ(-1, OvaroMessage::toObject(request("get_user_log", R"({"LogTypeOptionIDList":7,"QueryInfo":{},"PageInfo":{}})"), m, false));
    }
    // The ids stay appended when a later key is missing.
    OvaroGetUserLogRequestMessage m;
    expectMissing(request("get_user_log", R"({"LogTypeOptionIDList":[5],"QueryInfo":{},"PageInfo":{"Page":1}})"), "PageSize", m);
    expectMissing(request("get_user_log", R"({"LogTypeOptionIDList":[6],"QueryInfo":{"BeginTime":""},"PageInfo":{"Page":1,"PageSize":10}})"),
                  "EndTime", m);
    std::vector<int> ids;
    EXPECT_EQ(2, m.getLogTypeOptionIDList(ids));
    EXPECT_EQ(1, m.getPage());
    expectMissing(request("get_user_log", R"({"LogTypeOptionIDList":[]})"), "QueryInfo", m);
    EXPECT_GT(0, OvaroMessage::toObject(request("get_user_log", R"({"LogTypeOptionIDList":["a"],"QueryInfo":{},"PageInfo":{}})"), m, false));
}

TEST(OvaroUserLogMessage, GetReplyWireTexts)
{
    const std::string page = R"("PageInfo":{"Page":1,"Pages":4,"PageSize":10,"SelfSize":2,"TotalSize":31})";
    const std::string text = reply("get_user_log", "{" + page + R"(,"LogList":[)" + kEntry + "," + kEntry + "]}");
    OvaroGetUserLogResponseMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(text, m, false));
    ASSERT_EQ(2u, m.getLogList().size());
    EXPECT_EQ(31, m.m_nTotalSize);
    EXPECT_EQ(text, wire(m));

    OvaroGetUserLogResponseMessage empty;
    ASSERT_EQ(0, OvaroMessage::toObject(reply("get_user_log", "{" + page + R"(,"LogList":[]})"), empty, false));
    EXPECT_TRUE(empty.getLogList().empty());
    EXPECT_EQ(4, empty.m_nPages);

    OvaroGetUserLogResponseMessage third;
    expectMissing(reply("get_user_log", "{" + page + R"(,"LogList":[)" + kEntry + "," + kEntry +
                                            R"(,{"User":"","Time":"","Note":""},)" + kEntry + "]}"),
                  "Action", third);
    EXPECT_EQ(2u, third.getLogList().size());
    OvaroGetUserLogResponseMessage noSelf;
    expectMissing(reply("get_user_log", R"({"LogList":[],"PageInfo":{"Page":1,"Pages":4,"PageSize":10,"TotalSize":31}})"), "SelfSize", noSelf);
    EXPECT_EQ(-99999, noSelf.m_nPage);
    {
        LogCapture log({"MSG"});
        EXPECT_EQ(-1, OvaroMessage::toObject(reply("get_user_log", "{" + page + R"(,"LogList":{}})"), noSelf, false));
        EXPECT_TRUE(log.contains("MSG", "PATTERN_CHECK_JSON_OBJECT_IS_NULL obj is null!"));
    }
    EXPECT_GT(0, OvaroMessage::toObject(reply("get_user_log", "{" + page + R"(,"LogList":["x"]})"), noSelf, false));
}

namespace {

const std::string kEightEmpty =
    R"("AlarmRankList":[],"AlarmTypeList":[],"DeviceTypeList":[],"AccessProtocolList":[],"OptionTypeList":[],"LogTypeList":[],)"
    R"("PersonTypeList":[],"OverTemperatureTypeList":[])";

} // namespace

TEST(OvaroGetOvaroTypeMessage, WireTexts)
{
    OvaroGetOvaroTypeRequestMessage request;
    EXPECT_EQ(R"({"Version":"1.0","Cmd":"get_ovaro_type"})", wire(request));
    OvaroGetOvaroTypeResponseMessage fresh;
    EXPECT_EQ(reply("get_ovaro_type", "{" + kEightEmpty + R"(,"ArchiveTypeList":[],"DeviceModleList":[]})"), wire(fresh));

    // Written in its own key order, whatever the order of the text read.
    const std::string text = reply("get_ovaro_type",
        R"({"AttendanceAskForLeaveTypeList":[{"ID":1,"TypeName":"sick"}],"MailElementNameTypeList":[{"ID":2,"ElementNameKey":"k","ElementName":"n"}],)"
        R"("DeviceModleList":[{"ID":3,"DeviceTypeID":4,"DeviceModel":"X1"}],"ArchiveTypeList":[{"ID":5,"TypeName":"a"}],)"
        R"("AlarmRankList":[{"ID":1,"Name":"high","Code":3}],"AlarmTypeList":[{"ID":2,"Name":"motion","Code":7,"RankID":1,"TypeFlag":2}],)"
        R"("DeviceTypeList":[{"ID":3,"Name":"ipc","Code":1}],"AccessProtocolList":[{"ID":3,"Name":"P","AccessProtocol":7}],)"
        R"("OptionTypeList":[{"ID":9,"LogTypeID":1,"OptionName":"Save"}],"LogTypeList":[{"ID":1,"TypeName":"cfg"}],)"
        R"("PersonTypeList":[{"ID":1,"TypeName":"staff"}],"OverTemperatureTypeList":[{"ID":1,"TypeName":"fever"}]})");
    OvaroGetOvaroTypeResponseMessage m;
    ASSERT_EQ(0, OvaroMessage::toObject(text, m, false));
    EXPECT_EQ(7, m.m_vecAccessProtocol[0].get_access_protocol());
    EXPECT_EQ("P", m.m_vecAccessProtocol[0].get_protocol_name());
    EXPECT_EQ("sick", m.m_vecAskForLeaveType[0].type_name);
    EXPECT_EQ(-99999, m.m_vecAskForLeaveType[0].type_code);
    EXPECT_EQ(reply("get_ovaro_type",
                    R"({"AlarmRankList":[{"ID":1,"Name":"high","Code":3}],"AlarmTypeList":[{"ID":2,"Name":"motion","Code":7,"RankID":1,"TypeFlag":2}],)"
                    R"("DeviceTypeList":[{"ID":3,"Name":"ipc","Code":1}],"AccessProtocolList":[{"ID":3,"Name":"P","AccessProtocol":7}],)"
                    R"("OptionTypeList":[{"ID":9,"LogTypeID":1,"OptionName":"Save"}],"LogTypeList":[{"ID":1,"TypeName":"cfg"}],)"
                    R"("PersonTypeList":[{"ID":1,"TypeName":"staff"}],"OverTemperatureTypeList":[{"ID":1,"TypeName":"fever"}],)"
                    R"("ArchiveTypeList":[{"ID":5,"TypeName":"a"}],"DeviceModleList":[{"ID":3,"DeviceTypeID":4,"DeviceModel":"X1"}],)"
                    R"("MailElementNameTypeList":[{"ID":2,"ElementNameKey":"k","ElementName":"n"}],"AttendanceAskForLeaveTypeList":[{"ID":1,"TypeName":"sick"}]})"),
              wire(m));
    ASSERT_EQ(0, OvaroMessage::toObject(text, m, false));
    EXPECT_EQ(2u, m.m_vecDeviceModel.size());
    EXPECT_EQ(2u, m.m_vecAlarmRank.size());

    // Only the carried fields of an alarm type are written.
    OvaroGetOvaroTypeResponseMessage types;
    OvaroAlarmType type;
    type.set_id(1);
    type.set_alarm_type_note("note");
    type.set_repeat_num(3);
    types.add(type);
    EXPECT_NE(std::string::npos, wire(types).find(R"("AlarmTypeList":[{"ID":1,"Name":"","Code":-99999,"RankID":-99999,"TypeFlag":-99999}])"));
}

TEST(OvaroGetOvaroTypeMessage, ParseFailures)
{
    OvaroGetOvaroTypeResponseMessage bare;
    ASSERT_EQ(0, OvaroMessage::toObject(reply("get_ovaro_type", "{" + kEightEmpty + R"(,"ArchiveTypeList":null})"), bare, false));

    OvaroGetOvaroTypeResponseMessage noPerson;
    expectMissing(reply("get_ovaro_type",
                        R"({"AlarmRankList":[{"ID":1}],"AlarmTypeList":[],"DeviceTypeList":[],"AccessProtocolList":[],"OptionTypeList":[],)"
                        R"("LogTypeList":[],"OverTemperatureTypeList":[]})"),
                  "PersonTypeList", noPerson);
    EXPECT_TRUE(noPerson.m_vecAlarmRank.empty());
    expectMissing(reply("get_ovaro_type", R"({"AlarmRankList":null})"), "AlarmRankList", noPerson);

    OvaroGetOvaroTypeResponseMessage models;
    expectMissing(reply("get_ovaro_type",
                        R"({"AlarmRankList":[{"ID":1}],"AlarmTypeList":[],"DeviceTypeList":[],"AccessProtocolList":[],"OptionTypeList":[],)"
                        R"("LogTypeList":[],"PersonTypeList":[],"OverTemperatureTypeList":[],"MailElementNameTypeList":[{"ID":1,"ElementNameKey":"","ElementName":""}],)"
                        R"("DeviceModleList":[{"ID":1,"DeviceTypeID":1,"DeviceModel":""},{"ID":2,"DeviceTypeID":1,"DeviceModel":""},{"ID":3,"DeviceModel":""}]})"),
                  "DeviceTypeID", models);
    EXPECT_EQ(2u, models.m_vecDeviceModel.size());
    EXPECT_EQ(1u, models.m_vecAlarmRank.size());
    EXPECT_EQ(1u, models.m_vecMailElementName.size());

    const std::string wrong[] = {
        reply("get_ovaro_type", "{" + kEightEmpty + R"(,"ArchiveTypeList":{}})"),
        reply("get_ovaro_type", "{" + kEightEmpty + R"(,"ArchiveTypeList":[3]})"),
        reply("get_ovaro_type", "{" + kEightEmpty + R"(,"DeviceModleList":[{"ID":"x","DeviceTypeID":1,"DeviceModel":""}]})"),
        reply("get_ovaro_type", R"([])"),
    };
    for (const std::string& text : wrong) {
        OvaroGetOvaroTypeResponseMessage r;
        EXPECT_GT(0, OvaroMessage::toObject(text, r, false)) << text;
    }
}
