// The compare-result subscriptions of mobile applications.
#include "../NeighbourTestSupport.h"
#include "OvaroMobileAppCompareSubscribeMessage.h"

using namespace neighbour_test;

TEST(CompareStrategyMessages, GoldenWireTexts)
{
    expectGolden({
        {"add unset", [] { return std::make_unique<OvaroAddMobileAppCompareSubscribeRequestMessage>(); },
         request("add_mobile_app_compare_subscribe",
                 R"({"APPID":"","APPType":-99999,"HostAddress":"","AppServerKey":"","DataType":-99999,)"
                 R"("TitleName":"","SubscribeTypeList":[]})")},
        {"add",
         [] {
             return filled<OvaroAddMobileAppCompareSubscribeRequestMessage>([](auto& m) {
                 m.m_strAPPID = "app-1";
                 m.m_nAPPType = 2;
                 m.m_strHostAddress = "10.0.0.8:9000";
                 m.m_strAppServerKey = "k";
                 m.m_nDataType = 1;
                 m.m_strTitleName = "Gate";
                 m.m_vecSubscribeType = {1, 3};
             });
         },
         request("add_mobile_app_compare_subscribe",
                 R"({"APPID":"app-1","APPType":2,"HostAddress":"10.0.0.8:9000","AppServerKey":"k","DataType":1,)"
                 R"("TitleName":"Gate","SubscribeTypeList":[1,3]})")},
        {"delete",
         [] {
             return filled<OvaroDelMobileAppCompareSubscribeRequestMessage>([](auto& m) {
                 m.m_strAPPID = "app-1";
                 m.m_strHostAddress = "h";
                 m.m_vecSubscribeType = {3};
             });
         },
         request("del_mobile_app_compare_subscribe",
                 R"({"HostAddress":"h","AppServerKey":"","APPID":"app-1","SubscribeTypeList":[3]})")},
    });
}

TEST(CompareStrategyMessages, MissingAndWrongKeys)
{
    expectMissing({
        {request("add_mobile_app_compare_subscribe", ""), "Data"},
        {request("del_mobile_app_compare_subscribe", R"({"HostAddress":"h","AppServerKey":"","APPID":"a"})"),
         "SubscribeTypeList"},
    });
    expectRefused({
        request("del_mobile_app_compare_subscribe",
                R"({"HostAddress":"h","AppServerKey":"","APPID":"a","SubscribeTypeList":"1,3"})"),
        request("add_mobile_app_compare_subscribe", R"({"APPID":"a","APPType":"phone"})"),
    });
}

TEST(CompareStrategyMessages, RegistryBuildsEachCommand)
{
    expectRegistered({
        {"add_mobile_app_compare_subscribe", "OvaroAddMobileAppCompareSubscribeRequestMessage",
         "OvaroAddMobileAppCompareSubscribeResponseMessage"},
        {"del_mobile_app_compare_subscribe", "OvaroDelMobileAppCompareSubscribeRequestMessage",
         "OvaroDelMobileAppCompareSubscribeResponseMessage"},
    });
}
