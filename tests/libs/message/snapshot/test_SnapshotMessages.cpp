// "search_snap_face": the search of stored face snapshots.
#include "../NeighbourTestSupport.h"
#include "OvaroSearchSnapFaceMessage.h"

using namespace neighbour_test;

TEST(SnapshotMessages, GoldenWireTexts)
{
    expectGolden({
        {"unset", [] { return std::make_unique<OvaroSearchSnapFaceRequestMessage>(); },
         request("search_snap_face",
                 R"({"StartTime":"","EndTime":"","Similarity":-99999,"FaceURLList":[],"ChannelList":[],)"
                 R"("Age":-99999,"Gender":-99999,"Glasses":-99999,"MaskState":-99999,"Page":-99999,)"
                 R"("PageSize":-99999})")},
        {"search",
         [] {
             return filled<OvaroSearchSnapFaceRequestMessage>([](auto& m) {
                 m.m_strStartTime = "2026-02-01 00:00:00";
                 m.m_strEndTime = "2026-02-02 00:00:00";
                 m.m_nSimilarity = 80;
                 m.m_vecFaceURL = {"http://x/1.jpg"};
                 m.m_vecChannel = {"CH_1", "CH_2"};
                 m.m_fAge = 30.5f;
                 m.m_nGender = 1;
                 m.m_nGlasses = 0;
                 m.m_nPage = 1;
                 m.m_nPageSize = 20;
             });
         },
         request("search_snap_face",
                 R"({"StartTime":"2026-02-01 00:00:00","EndTime":"2026-02-02 00:00:00","Similarity":80,)"
                 R"("FaceURLList":["http:\/\/x\/1.jpg"],"ChannelList":["CH_1","CH_2"],"Age":30.5,"Gender":1,)"
                 R"("Glasses":0,"MaskState":-99999,"Page":1,"PageSize":20})")},
    });
}

TEST(SnapshotMessages, MissingAndWrongKeys)
{
    expectMissing({
        {request("search_snap_face", ""), "Data"},
        {request("search_snap_face", R"({"StartTime":"","EndTime":""})"), "Similarity"},
    });
    expectRefused({
        request("search_snap_face", R"({"StartTime":"","EndTime":"","Similarity":1,"FaceURLList":[{}]})"),
        request("search_snap_face",
                R"({"StartTime":"","EndTime":"","Similarity":1,"FaceURLList":[],"ChannelList":[],"Age":"old"})"),
    });
}

TEST(SnapshotMessages, RegistryBuildsEachCommand)
{
    expectRegistered({
        {"search_snap_face", "OvaroSearchSnapFaceRequestMessage", "OvaroSearchSnapFaceResponseMessage"},
    });
}
