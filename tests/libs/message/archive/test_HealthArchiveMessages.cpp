// The health records of person archives.
#include "../NeighbourTestSupport.h"
#include "OvaroHealthArchiveMessage.h"

using namespace neighbour_test;

namespace {

OvaroHealthArchive archive(int id, const std::string& updateTime)
{
    OvaroHealthArchive a;
    a.set_id(id);
    a.set_obj_id(21);
    a.set_height(172.5f);
    a.set_weight(64.0f);
    a.set_left_eyesight(1.25f);
    a.set_right_eyesight(0.75f);
    a.set_past_medical("none");
    a.set_family_medical("asthma");
    a.set_create_time(updateTime);
    return a;
}

const char* const kMeasures = R"("PAID":21,"Height":172.5,"Weight":64,"LeftEyesight":1.25,"RightEyesight":0.75,)"
                              R"("PastMedical":"none","familyMedical":"asthma")";

} // namespace

TEST(HealthArchiveMessages, GoldenWireTexts)
{
    expectGolden({
        {"add unset: no id, no update time", [] { return std::make_unique<OvaroAddHealthArchiveRequestMessage>(); },
         request("add_health_Archive",
                 R"({"HealthArchiveInfo":{"PAID":-99999,"Height":-99999,"Weight":-99999,"LeftEyesight":-99999,)"
                 R"("RightEyesight":-99999,"PastMedical":"","familyMedical":""}})")},
        {"add",
         [] {
             return filled<OvaroAddHealthArchiveRequestMessage>([](auto& m) { m.setHealthArchive(archive(0, "")); });
         },
         request("add_health_Archive", std::string(R"({"HealthArchiveInfo":{)") + kMeasures + "}}")},
        {"modify: id and update time",
         [] {
             return filled<OvaroModifyHealthArchiveRequestMessage>(
                 [](auto& m) { m.setHealthArchive(archive(5, "2026-03-04 08:00:00")); });
         },
         request("modify_health_archive", std::string(R"({"HealthArchiveInfo":{)") + kMeasures +
                                              R"(,"ID":5,"updateTime":"2026-03-04 08:00:00"}})")},
        {"delete", [] { return filled<OvaroDelHealthArchiveRequestMessage>([](auto& m) { m.addID(5); }); },
         request("del_health_archive", R"({"List":[5]})")},
        {"query",
         [] {
             return filled<OvaroGetHealthArchiveRequestMessage>([](auto& m) {
                 m.m_vecPAGroupID = {2};
                 m.m_nPAID = 21;
                 m.m_strName = "Ada";
                 m.m_nLastUpdatType = 1;
                 m.m_nTimequeryType = 0;
                 m.m_strSearchTime = "2026-03-01";
                 m.m_nPage = 1;
                 m.m_nPageSize = 10;
             });
         },
         request("get_health_archive",
                 R"({"QueryInfo":{"PAGroupIDList":[2],"PAID":21,"Name":"Ada","CertificateNo":"","LastUpdatType":1,)"
                 R"("TimequeryType":0,"SearchTime":"2026-03-01","SearchTimeEnd":"","IsShowSubOrg":-99999,)"
                 R"("UserID":-99999},"PageInfo":{"Page":1,"PageSize":10}})")},
    });
}

TEST(HealthArchiveMessages, MissingAndWrongKeys)
{
    expectMissing({
        {request("add_health_Archive", "{}"), "HealthArchiveInfo"},
        {request("modify_health_archive", R"({"HealthArchiveInfo":{"PAID":1,"Height":1,"Weight":1,)"
                                          R"("LeftEyesight":1,"RightEyesight":1,"PastMedical":""}})"),
         "familyMedical"},
        {request("del_health_archive", ""), "Data"},
        {request("get_health_archive", R"({"QueryInfo":{"PAGroupIDList":[],"PAID":1,"Name":"",)"
                                       R"("CertificateNo":"","LastUpdatType":1,"TimequeryType":1,"SearchTime":"",)"
                                       R"("SearchTimeEnd":"","IsShowSubOrg":0,"UserID":1}})"),
         "PageInfo"},
    });
    expectRefused({
        request("add_health_Archive", R"({"HealthArchiveInfo":{"PAID":1,"Height":"tall"}})"),
        request("add_health_Archive", R"({"HealthArchiveInfo":null})"),
        request("get_health_archive", R"({"QueryInfo":{"PAGroupIDList":7}})"),
    });
}

TEST(HealthArchiveMessages, RegistryBuildsEachCommand)
{
    expectRegistered({
        {"add_health_Archive", "OvaroAddHealthArchiveRequestMessage", "OvaroAddHealthArchiveResponseMessage"},
        {"modify_health_archive", "OvaroModifyHealthArchiveRequestMessage", "OvaroModifyHealthArchiveResponseMessage"},
        {"del_health_archive", "OvaroDelHealthArchiveRequestMessage", "OvaroDelHealthArchiveResponseMessage"},
        {"get_health_archive", "OvaroGetHealthArchiveRequestMessage", "OvaroGetHealthArchiveResponseMessage"},
    });
}
