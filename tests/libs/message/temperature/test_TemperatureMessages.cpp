// Temperature screening: over-temperature alarms, the temperature history
// of a person archive and the temperature statistics.
#include "../NeighbourTestSupport.h"
#include "OvaroOverTemperatureAlarmMessage.h"
#include "OvaroPersonTemperatureMessage.h"
#include "OvaroTemperatureStatisticsMessage.h"

using namespace neighbour_test;

TEST(TemperatureMessages, GoldenWireTexts)
{
    expectGolden({
        {"alarm query",
         [] {
             return filled<OvaroGetOverTemperatureAlarmRequestMessage>([](auto& m) {
                 m.m_nUserID = 1;
                 m.m_nAlarmStatus = 0;
                 m.m_strStartTime = "s";
                 m.m_strEndTime = "e";
                 m.addChannelUid("CH_1");
                 m.m_nPage = 1;
                 m.m_nPageSize = 10;
             });
         },
         request("get_over_temperature_alarm_message",
                 R"({"QueryInfo":{"UserID":1,"AlarmMessageId":-99999,"PersonGroupId":-99999,"AlarmStatus":0,)"
                 R"("QueryType":-99999,"StartTime":"s","EndTime":"e","ChannelUidList":[{"ChannelUid":"CH_1"}]},)"
                 R"("PageInfo":{"Page":1,"PageSize":10}})")},
        {"alarm processing",
         [] {
             return filled<OvaroSetOverTemperatureAlarmRequestMessage>([](auto& m) {
                 OvaroProcessOverTemperatureAlarm a;
                 a.id = 8;
                 a.accepter = "admin";
                 a.accept_time = "t";
                 a.alarm_note = "fever";
                 a.alarm_status = 2;
                 a.temperature = 38.25;
                 a.alarm_confirm = 1;
                 a.alarm_reason = 0;
                 m.add(a);
             });
         },
         request("set_over_temperature_alarm_message",
                 R"({"List":[{"ID":8,"Accepter":"admin","AcceptTime":"t","AlarmNote":"fever","AlarmStatus":2,)"
                 R"("ResetAlarmStatus":-99999,"TemperatureAlarmInfo":{"Support":-99999,"Temperature":38.25,)"
                 R"("AlarmConfirm":1,"AlarmReason":0}}]})")},
        {"diagnosis",
         [] {
             return filled<OvaroGetOvertempDiagnosisRequestMessage>([](auto& m) {
                 m.m_nPAID = 21;
                 m.m_nPage = 1;
                 m.m_nPageSize = 5;
             });
         },
         request("get_over_temp_diagnosis",
                 R"({"QueryInfo":{"PAID":21,"StartTime":"","EndTime":""},"PageInfo":{"Page":1,"PageSize":5}})")},
        {"person temperatures",
         [] {
             return filled<OvaroGetPersonTempRequestMessage>([](auto& m) {
                 m.m_nPAID = 21;
                 m.m_nType = 1;
             });
         },
         request("get_person_temp", R"({"QueryInfo":{"PAID":21,"Type":1,"StartTime":"","EndTime":""}})")},
        {"of groups",
         [] {
             return filled<OvaroGetTemperatureStatisticsOfGroupsRequestMessage>([](auto& m) {
                 m.m_nUserId = 1;
                 m.m_vecPersonGroupID = {4, 5};
             });
         },
         request("get_temperature_statistics_of_groups",
                 R"({"UserId":1,"QueryType":-99999,"OrderType":-99999,"OrgQueryType":-99999,"StartTime":"",)"
                 R"("EndTime":"","PersonGorupIDList":[4,5]})")},
        {"of one group",
         [] {
             return filled<OvaroGetTemperatureStatisticsOfGroupRequestMessage>(
                 [](auto& m) { m.m_nPersonGroupID = 4; });
         },
         request("get_temperature_statistics_of_group",
                 R"({"UserId":-99999,"QueryType":-99999,"OrgQueryType":-99999,"StartTime":"","EndTime":"",)"
                 R"("PersonGroupID":4})")},
        {"distribution",
         [] {
             return filled<OvaroGetTempStatisticsDistributionOfGroupsRequestMessage>(
                 [](auto& m) { m.m_nDistributionType = 2; });
         },
         request("get_temperature_statistics_distribution_of_groups",
                 R"({"UserId":-99999,"QueryType":-99999,"OrderType":-99999,"OrgQueryType":-99999,)"
                 R"("DistributionType":2,"StartTime":"","EndTime":"","PersonGorupIDList":[]})")},
        {"of persons",
         [] {
             return filled<OvaroGetTemperatureStatisticsOfPersonsRequestMessage>([](auto& m) {
                 m.m_nPage = 3;
                 m.m_nPersonGroupId = 4;
             });
         },
         request("get_temperature_statistics_of_persons",
                 R"({"Page":3,"PageSize":-99999,"UserId":-99999,"QueryType":-99999,"OrderType":-99999,)"
                 R"("StartTime":"","EndTime":"","PersonGroupId":4})")},
        {"of one person",
         [] { return filled<OvaroGetTemperatureStatisticsOfPersonRequestMessage>([](auto& m) { m.m_nPersonId = 9; }); },
         request("get_temperature_statistics_of_person",
                 R"({"PersonId":9,"QueryType":-99999,"StartTime":"","EndTime":""})")},
    });
}

TEST(TemperatureMessages, MissingAndWrongKeys)
{
    expectMissing({
        {request("get_over_temperature_alarm_message",
                 R"({"QueryInfo":{"UserID":1,"AlarmMessageId":1,"PersonGroupId":1,"AlarmStatus":1,"StartTime":"",)"
                 R"("EndTime":"","ChannelUidList":[{"Uid":"x"}]},"PageInfo":{"Page":1,"PageSize":1}})"),
         "ChannelUid"},
        {request("set_over_temperature_alarm_message", "{}"), "List"},
        {request("get_person_temp", R"({"QueryInfo":{"PAID":1,"StartTime":"","EndTime":""}})"), "Type"},
        {request("get_temperature_statistics_of_person", R"({"PersonId":9,"QueryType":1,"StartTime":""})"),
         "EndTime"},
    });
    // A query without the optional "QueryType" and channels is complete.
    EXPECT_EQ(0, build(request("get_over_temperature_alarm_message",
                               R"({"QueryInfo":{"UserID":1,"AlarmMessageId":1,"PersonGroupId":1,"AlarmStatus":1,)"
                               R"("StartTime":"","EndTime":""},"PageInfo":{"Page":1,"PageSize":1}})"))
                     .rc);
    expectRefused({
        request("set_over_temperature_alarm_message", R"({"List":[{"ID":1,"TemperatureAlarmInfo":"hot"}]})"),
        request("set_over_temperature_alarm_message", R"({"List":[{"ID":1,"TemperatureAlarmInfo":{"Temperature":"x"}}]})"),
        request("get_temperature_statistics_of_groups", R"({"UserId":1,"QueryType":1,"OrderType":1,)"
                                                        R"("OrgQueryType":1,"StartTime":"","EndTime":"",)"
                                                        R"("PersonGorupIDList":{}})"),
    });
}

TEST(TemperatureMessages, RegistryBuildsEachCommand)
{
    expectRegistered({
        {"get_over_temperature_alarm_message", "OvaroGetOverTemperatureAlarmRequestMessage",
         "OvaroGetOverTemperatureAlarmResponseMessage"},
        {"set_over_temperature_alarm_message", "OvaroSetOverTemperatureAlarmRequestMessage",
         "OvaroSetOverTemperatureAlarmResponseMessage"},
        {"get_over_temp_diagnosis", "OvaroGetOvertempDiagnosisRequestMessage",
         "OvaroGetOvertempDiagnosisResponseMessage"},
        {"get_person_temp", "OvaroGetPersonTempRequestMessage", "OvaroGetPersonTempResponseMessage"},
        {"get_temperature_statistics_of_groups", "OvaroGetTemperatureStatisticsOfGroupsRequestMessage",
         "OvaroGetTemperatureStatisticsOfGroupsResponseMessage"},
        {"get_temperature_statistics_of_group", "OvaroGetTemperatureStatisticsOfGroupRequestMessage",
         "OvaroGetTemperatureStatisticsOfGroupResponseMessage"},
        {"get_temperature_statistics_distribution_of_groups",
         "OvaroGetTempStatisticsDistributionOfGroupsRequestMessage",
         "OvaroGetTempStatisticsDistributionOfGroupsResponseMessage"},
        {"get_temperature_statistics_of_persons", "OvaroGetTemperatureStatisticsOfPersonsRequestMessage",
         "OvaroGetTemperatureStatisticsOfPersonsResponseMessage"},
        {"get_temperature_statistics_of_person", "OvaroGetTemperatureStatisticsOfPersonRequestMessage",
         "OvaroGetTemperatureStatisticsOfPersonResponseMessage"},
    });
}
