// "get_snap_compare_result": the stored compare results, page by page.
#include "../NeighbourTestSupport.h"
#include "OvaroGetSnapCompareResultMessage.h"

using namespace neighbour_test;

TEST(CompareResultMessages, GoldenWireTexts)
{
    expectGolden({
        {"unset", [] { return std::make_unique<OvaroGetSnapCompareResultRequestMessage>(); },
         request("get_snap_compare_result",
                 R"({"QueryInfo":{"UserID":-99999,"PersonType":-99999,"PersonGroupId":-99999,"Temperature":-99999,)"
                 R"("CertificateNo":"","StartTime":"","EndTime":""},"PageInfo":{"Page":-99999,"PageSize":-99999}})")},
        {"query",
         [] {
             return filled<OvaroGetSnapCompareResultRequestMessage>([](auto& m) {
                 m.m_nUserID = 1;
                 m.m_nPersonType = 2;
                 m.m_nPersonGroupId = 3;
                 m.m_nTemperature = 1;
                 m.m_strCertificateNo = "C-1";
                 m.m_strStartTime = "a";
                 m.m_strEndTime = "b";
                 m.m_nPage = 4;
                 m.m_nPageSize = 25;
             });
         },
         request("get_snap_compare_result",
                 R"({"QueryInfo":{"UserID":1,"PersonType":2,"PersonGroupId":3,"Temperature":1,"CertificateNo":"C-1",)"
                 R"("StartTime":"a","EndTime":"b"},"PageInfo":{"Page":4,"PageSize":25}})")},
    });
}

TEST(CompareResultMessages, MissingAndWrongKeys)
{
    expectMissing({
        {request("get_snap_compare_result", "{}"), "QueryInfo"},
        {request("get_snap_compare_result",
                 R"({"QueryInfo":{"UserID":1,"PersonType":2,"PersonGroupId":3,"Temperature":1,"CertificateNo":"",)"
                 R"("EndTime":""},"PageInfo":{"Page":1,"PageSize":1}})"),
         "StartTime"},
    });
    expectRefused({
        request("get_snap_compare_result", R"({"QueryInfo":{"UserID":"me"}})"),
        request("get_snap_compare_result", R"({"QueryInfo":{"UserID":1,"PersonType":2,"PersonGroupId":3,)"
                                           R"("Temperature":1,"CertificateNo":"","StartTime":"","EndTime":""},)"
                                           R"("PageInfo":7})"),
    });
}

TEST(CompareResultMessages, RegistryBuildsEachCommand)
{
    expectRegistered({
        {"get_snap_compare_result", "OvaroGetSnapCompareResultRequestMessage",
         "OvaroGetSnapCompareResultResponseMessage"},
    });
}
