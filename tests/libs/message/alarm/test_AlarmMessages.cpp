// The alarm push, the alarm history query and the processing of alarms.
#include "../NeighbourTestSupport.h"
#include "OvaroAlarmNotifyMessage.h"
#include "OvaroGetAlarmMessage.h"
#include "OvaroSetAlarmMessage.h"

using namespace neighbour_test;

namespace {

OvaroAlarmMessage processed(int id, int status, int rank, const std::string& occupier, const std::string& accepter,
                            const std::string& time, const std::string& note)
{
    OvaroAlarmMessage alarm;
    alarm.set_id(id);
    alarm.set_alarm_status(status);
    alarm.set_rank_code(rank);
    alarm.set_occupier(occupier);
    alarm.set_accepter(accepter);
    alarm.set_accept_time(time);
    alarm.set_alarm_note(note);
    return alarm;
}

} // namespace

TEST(AlarmMessages, GoldenWireTexts)
{
    expectGolden({
        {"push",
         [] {
             return filled<OvaroAlarmNotifyMessage>([](auto& m) {
                 m.m_alarmInfo.setJson(R"({"AlarmTypeCode":3,"ID":17,"UID":"CH_1","VisibleImageURL":""})");
             });
         },
         request("alarm_notify_message", R"({"AlarmInfo":{"AlarmTypeCode":3,"ID":17,"UID":"CH_1","VisibleImageURL":""}})")},
        {"query unset", [] { return std::make_unique<OvaroGetAlarmMessageRequestMessage>(); },
         request("get_alarm_message",
                 R"({"UserID":-99999,"StartTime":"","EndTime":"","AlarmRank":-99999,"AlarmStatus":-99999,)"
                 R"("Accepter":"","Keyword":"","AlarmTypeList":[],"IDList":[],"UIDList":[],"Page":-99999,)"
                 R"("PageSize":-99999})")},
        {"query",
         [] {
             return filled<OvaroGetAlarmMessageRequestMessage>([](auto& m) {
                 m.m_nUserID = 1;
                 m.m_strStartTime = "2026-01-02 00:00:00";
                 m.m_strEndTime = "2026-01-02 23:59:59";
                 m.m_nAlarmStatus = 0;
                 m.m_strKeyword = "gate";
                 m.addAlarmType(5);
                 m.addAlarmType(9);
                 m.addAlarmID(300);
                 m.addUID("CH_7");
                 m.m_nPage = 2;
                 m.m_nPageSize = 20;
             });
         },
         request("get_alarm_message",
                 R"({"UserID":1,"StartTime":"2026-01-02 00:00:00","EndTime":"2026-01-02 23:59:59",)"
                 R"("AlarmRank":-99999,"AlarmStatus":0,"Accepter":"","Keyword":"gate","AlarmTypeList":[5,9],)"
                 R"("IDList":[300],"UIDList":["CH_7"],"Page":2,"PageSize":20})")},
        {"processing of two alarms",
         [] {
             return filled<OvaroSetAlarmMessageRequestMessage>([](auto& m) {
                 m.add(processed(4, 2, 1, "op", "admin", "2026-01-02 10:00:00", "checked"));
                 m.add(processed(5, 1, 3, "", "", "", ""));
             });
         },
         request("set_alarm_message",
                 R"({"List":[{"ID":4,"AlarmStatus":2,"Occupier":"op","Accepter":"admin",)"
                 R"("AcceptTime":"2026-01-02 10:00:00","AlarmNote":"checked","AlarmRank":1,"ResetAlarmStatus":-99999},)"
                 R"({"ID":5,"AlarmStatus":1,"Occupier":"","Accepter":"","AcceptTime":"","AlarmNote":"","AlarmRank":3,)"
                 R"("ResetAlarmStatus":-99999}]})")},
        {"processing of none", [] { return std::make_unique<OvaroSetAlarmMessageRequestMessage>(); },
         request("set_alarm_message", R"({"List":[]})")},
    });
}

TEST(AlarmMessages, PushWithoutDataLevelIsRead)
{
    Built built = build(R"({"Version":"1.0","Cmd":"alarm_notify_message","AlarmInfo":{"ID":2}})");
    ASSERT_EQ(0, built.rc);
    auto* push = dynamic_cast<OvaroAlarmNotifyMessage*>(built.message.get());
    ASSERT_TRUE(push);
    EXPECT_EQ(R"({"ID":2})", push->m_alarmInfo.getJson());
    EXPECT_EQ(request("alarm_notify_message", R"({"AlarmInfo":{"ID":2}})"), wire(*push));
}

TEST(AlarmMessages, MissingAndWrongKeys)
{
    const std::string oneAlarm = R"({"ID":4,"AlarmStatus":2,"Occupier":"","Accepter":"","AcceptTime":"",)"
                                 R"("AlarmNote":"","AlarmRank":1,"ResetAlarmStatus":0})";
    expectMissing({
        {request("alarm_notify_message", "{}"), "AlarmInfo"},
        {request("get_alarm_message", ""), "Data"},
        {request("get_alarm_message", R"({"UserID":1,"StartTime":"","EndTime":"","AlarmRank":1,"AlarmStatus":1,)"
                                      R"("Accepter":"","AlarmTypeList":[],"IDList":[],"UIDList":[],"Page":1,)"
                                      R"("PageSize":1})"),
         "Keyword"},
        {request("set_alarm_message", "{}"), "List"},
        {request("set_alarm_message", R"({"List":[{"ID":4,"AlarmStatus":2,"Occupier":"","Accepter":"",)"
                                      R"("AcceptTime":"","AlarmNote":"","ResetAlarmStatus":0}]})"),
         "AlarmRank"},
    });
    EXPECT_EQ(0, build(request("set_alarm_message", "{\"List\":[" + oneAlarm + "]}")).rc);
    expectRefused({
        request("alarm_notify_message", R"({"AlarmInfo":[1]})"),
        request("set_alarm_message", R"({"List":{"ID":4}})"),
        request("set_alarm_message", R"({"List":[7]})"),
        request("set_alarm_message", R"({"List":[)" + oneAlarm.substr(0, oneAlarm.size() - 1) + R"(,"ID":"x"}]})"),
    });
}

TEST(AlarmMessages, RegistryBuildsEachCommand)
{
    expectRegistered({
        {"alarm_notify_message", "OvaroAlarmNotifyMessage", "OvaroResponseMessage"},
        {"get_alarm_message", "OvaroGetAlarmMessageRequestMessage", "OvaroGetAlarmMessageResponseMessage"},
        {"set_alarm_message", "OvaroSetAlarmMessageRequestMessage", "OvaroSetAlarmMessageResponseMessage"},
    });
}
