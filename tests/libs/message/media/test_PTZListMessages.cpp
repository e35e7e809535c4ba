// Presets, tours and bow scans of a PTZ channel.
#include "MediaTestSupport.h"
#include "OvaroPTZBowScanMessage.h"
#include "OvaroPTZPresetMessage.h"
#include "OvaroPTZTourMessage.h"

#include <memory>

using namespace media_test;

namespace {

std::string point(int preset, const std::string& name, int wait, int speed)
{
    return R"({"PresetID":)" + std::to_string(preset) + R"(,"PresetName":")" + name + R"(","WaitTime":)" +
           std::to_string(wait) + R"(,"Speed":)" + std::to_string(speed) + "}";
}

std::string bowScan(int id, const std::string& name)
{
    return R"({"BowScanName":")" + name + R"(","BowScanID":)" + std::to_string(id) +
           R"(,"BowScanSpeed":32,"BowScanWaitTime":10,"BowScanAngle":90})";
}

} // namespace

TEST(PTZPresetMessages, GoldenWireTexts)
{
    std::vector<Golden> cases = {
        {"add unset", [] { OvaroAddPTZPresetRequestMessage m; return wire(m); },
         request("add_ptz_preset", R"({"ChannelUID":"","CMUID":"","DMID":-99999,"PtzID":-99999,"PresetID":-99999,)"
                                   R"("PresetName":"","Rank":-99999})")},
        {"get",
         [] {
             OvaroGetPTZPresetRequestMessage m;
             m.ChannelUID = "ch-1";
             m.DMID = 5;
             m.CMUID = "-99999";
             return wire(m);
         },
         request("get_ptz_preset", R"({"ChannelUID":"ch-1","DMID":5,"CMUID":"-99999"})")},
        {"delete: keys in wire order",
         [] {
             OvaroDelPTZPresetRequestMessage m;
             m.ChannelUID = "ch-1";
             m.DMID = 5;
             m.PtzID = 1;
             m.PresetID = 7;
             m.Rank = 0;
             return wire(m);
         },
         request("del_ptz_preset", R"({"ChannelUID":"ch-1","PtzID":1,"PresetID":7,"Rank":0,"DMID":5,"CMUID":""})")},
        {"list",
         [] {
             OvaroGetPTZPresetResponseMessage m;
             m.addPreset(2, 5, "Door");
             PTZPreset p{1, 6, ""};
             m.addPreset(p);
             return wire(m);
         },
         reply("get_ptz_preset", 0, R"({"PTZPresetList":[{"PtzID":2,"PresetID":5,"PresetName":"Door"},)"
                                    R"({"PtzID":1,"PresetID":6,"PresetName":""}]})")},
        {"empty list", [] { OvaroGetPTZPresetResponseMessage m; return wire(m); },
         reply("get_ptz_preset", 0, R"({"PTZPresetList":[]})")},
        {"add reply", [] { OvaroAddPTZPresetResponseMessage m; return wire(m); }, reply("add_ptz_preset", 0, "")},
        {"delete reply", [] { OvaroDelPTZPresetResponseMessage m; return wire(m); }, reply("del_ptz_preset", 0, "")},
    };
    expectGolden(cases);

    OvaroDelPTZPresetRequestMessage del;
    ASSERT_EQ(0, read(cases[2].text, del));
    EXPECT_EQ(cases[2].text, wire(del));

    // The list is appended to: the same text read twice lists every preset twice.
    OvaroGetPTZPresetResponseMessage list;
    ASSERT_EQ(0, read(cases[3].text, list));
    ASSERT_EQ(0, read(cases[3].text, list));
    ASSERT_EQ(4u, list.PTZPresetList.size());
    EXPECT_EQ("Door", list.PTZPresetList[2].PresetName);
}

TEST(PTZPresetMessages, MissingKeys)
{
    {
        OvaroAddPTZPresetRequestMessage m;
        expectMissing(request("add_ptz_preset", R"({"ChannelUID":"c","CMUID":"","DMID":1,"PtzID":1,"PresetID":2,)"
                                                R"("PresetName":"n"})"),
                      m, "Rank");
        EXPECT_EQ("", m.ChannelUID);
        EXPECT_EQ(-99999, m.PresetID);
    }
    {
        OvaroGetPTZPresetRequestMessage m;
        expectMissing(request("get_ptz_preset", R"({"ChannelUID":"c","DMID":null,"CMUID":""})"), m, "DMID");
    }
    {
        OvaroGetPTZPresetResponseMessage m;
        expectMissing(reply("get_ptz_preset", 0, "{}"), m, "PTZPresetList");
    }
    {
        OvaroGetPTZPresetResponseMessage m;
        expectMissing(reply("get_ptz_preset", 0, R"({"PTZPresetList":[{"PtzID":1,"PresetID":1,"PresetName":"a"},)"
                                                 R"({"PtzID":1,"PresetID":2,"PresetName":"b"},{"PtzID":1,"PresetID":3}]})"),
                      m, "PresetName");
        ASSERT_EQ(2u, m.PTZPresetList.size());
        EXPECT_EQ(2, m.PTZPresetList[1].PresetID);
    }
    {
        // A failed reply without "Data" is refused rather than read.
        OvaroGetPTZPresetResponseMessage m;
        expectMissing(reply("get_ptz_preset", -7, ""), m, "Data");
    }
    const std::string wrong[] = {
        reply("get_ptz_preset", 0, R"({"PTZPresetList":{}})"),
        reply("get_ptz_preset", 0, R"({"PTZPresetList":[1]})"),
        reply("get_ptz_preset", 0, R"({"PTZPresetList":[{"PtzID":1,"PresetID":"x","PresetName":"a"}]})"),
        request("add_ptz_preset", R"({"ChannelUID":"c","CMUID":"","DMID":1,"PtzID":1,"PresetID":99999999999,)"
                                  R"("PresetName":"n","Rank":0})"),
    };
    for (const std::string& text : wrong) {
        OvaroMessage* built = nullptr;
        EXPECT_EQ(-1104, OvaroMessage::toObject(text, built)) << text;
        delete built;
    }
}

TEST(PTZTourMessages, GoldenWireTexts)
{
    std::vector<Golden> cases = {
        {"add unset", [] { OvaroAddPTZTourRequestMessage m; return wire(m); },
         request("add_ptz_tour", R"({"ChannelUID":"","CMUID":"","PtzID":-99999,"TourName":"","TourID":-99999,)"
                                 R"("DMID":-99999,"TourPointList":[]})")},
        {"add",
         [] {
             OvaroAddPTZTourRequestMessage m;
             m.ChannelUID = "ch-1";
             m.PtzID = 1;
             m.TourName = "Yard";
             m.TourID = 2;
             m.DMID = 5;
             m.addTourPoint(1, "Gate", 5, 30);
             ST_TourPoint p{4, "Door", 255, 64};
             m.addTourPoint(p);
             return wire(m);
         },
         request("add_ptz_tour", R"({"ChannelUID":"ch-1","CMUID":"","PtzID":1,"TourName":"Yard","TourID":2,"DMID":5,)"
                                 R"("TourPointList":[)" + point(1, "Gate", 5, 30) + "," + point(4, "Door", 255, 64) +
                                     "]}")},
        {"get",
         [] {
             OvaroGetPTZTourRequestMessage m;
             m.ChannelUID = "ch-1";
             m.CMUID = "-99999";
             m.PtzID = 1;
             m.DMID = 5;
             return wire(m);
         },
         request("get_ptz_tour", R"({"ChannelUID":"ch-1","CMUID":"-99999","PtzID":1,"DMID":5})")},
        {"list: id before name",
         [] {
             OvaroGetPTZTourResponseMessage m;
             std::vector<ST_TourPoint> points = {ST_TourPoint{1, "Gate", 5, 30}};
             m.addOvaroTour("Yard", 2, points);
             OvaroTour empty{"Empty", 3, {}};
             m.addOvaroTour(empty);
             return wire(m);
         },
         reply("get_ptz_tour", 0, R"({"TourList":[{"TourID":2,"TourName":"Yard","TourPointList":[)" +
                                      point(1, "Gate", 5, 30) +
                                      R"(]},{"TourID":3,"TourName":"Empty","TourPointList":[]}]})")},
        {"delete",
         [] {
             OvaroDelPTZTourRequestMessage m;
             m.ChannelUID = "ch-1";
             m.PtzID = 1;
             m.DMID = 5;
             m.add(2, "Yard");
             ST_TourParam t{3, "Empty"};
             m.add(t);
             return wire(m);
         },
         request("del_ptz_tour", R"({"ChannelUID":"ch-1","CMUID":"","PtzID":1,"DMID":5,)"
                                 R"("TourList":[{"TourID":2,"TourName":"Yard"},{"TourID":3,"TourName":"Empty"}]})")},
        {"delete of none", [] { OvaroDelPTZTourRequestMessage m; return wire(m); },
         request("del_ptz_tour", R"({"ChannelUID":"","CMUID":"","PtzID":-99999,"DMID":-99999,"TourList":[]})")},
        {"add reply", [] { OvaroAddPTZTourResponseMessage m; return wire(m); }, reply("add_ptz_tour", 0, "")},
        {"delete reply", [] { OvaroDelPTZTourResponseMessage m; return wire(m); }, reply("del_ptz_tour", 0, "")},
    };
    expectGolden(cases);

    for (std::size_t i : {1u, 2u, 3u, 4u, 5u}) {
        OvaroMessage* built = nullptr;
        ASSERT_EQ(0, OvaroMessage::toObject(cases[i].text, built)) << cases[i].name;
        std::unique_ptr<OvaroMessage> back(built);
        EXPECT_EQ(cases[i].text, wire(*back)) << cases[i].name;
    }

    // Parsing appends behind what the lists hold; key order within a tour does not matter.
    OvaroGetPTZTourResponseMessage list;
    list.TourList.push_back(OvaroTour{"Held", 9, {}});
    ASSERT_EQ(0, read(reply("get_ptz_tour", 0, R"({"TourList":[{"TourPointList":[],"TourName":"Yard","TourID":"2"}]})"),
                      list));
    ASSERT_EQ(2u, list.TourList.size());
    EXPECT_EQ("Held", list.TourList[0].TourName);
    EXPECT_EQ(2, list.TourList[1].TourID);
}

TEST(PTZTourMessages, MissingKeys)
{
    const std::string yard = R"({"TourName":"Yard","TourID":2,"TourPointList":[)" + point(1, "a", 5, 1) + "]}";
    {
        OvaroGetPTZTourResponseMessage m;
        expectMissing(reply("get_ptz_tour", 0, R"({"TourList":[)" + yard + R"(,{"TourName":"B","TourPointList":[]}]})"),
                      m, "TourID");
        ASSERT_EQ(1u, m.TourList.size());
        EXPECT_EQ("Yard", m.TourList[0].TourName);
    }
    {
        // A tour with a faulty stop is left out whole.
        OvaroGetPTZTourResponseMessage m;
        const std::string faulty = R"({"TourName":"B","TourID":3,"TourPointList":[)" + point(1, "a", 5, 1) + "," +
                                   point(2, "b", 5, 1) + R"(,{"PresetID":3,"PresetName":"c","WaitTime":5}]})";
        expectMissing(reply("get_ptz_tour", 0, R"({"TourList":[)" + yard + "," + faulty + "]}"), m, "Speed");
        ASSERT_EQ(1u, m.TourList.size());
        EXPECT_EQ(1u, m.TourList[0].TourPointList.size());
    }
    {
        OvaroGetPTZTourResponseMessage m;
        expectMissing(reply("get_ptz_tour", 0, R"({"TourList":[{"TourName":"B","TourID":3}]})"), m, "TourPointList");
        EXPECT_TRUE(m.TourList.empty());
    }
    {
        // The scalars are stored before the stops are looked for.
        OvaroAddPTZTourRequestMessage m;
        expectMissing(request("add_ptz_tour", R"({"ChannelUID":"c","CMUID":"","PtzID":"1","TourName":"Yard",)"
                                              R"("TourID":2,"DMID":5})"),
                      m, "TourPointList");
        EXPECT_EQ("c", m.ChannelUID);
        EXPECT_EQ(1, m.PtzID);
        EXPECT_EQ(5, m.DMID);
        EXPECT_TRUE(m.TourPointList.empty());
    }
    {
        OvaroAddPTZTourRequestMessage m;
        expectMissing(request("add_ptz_tour", R"({"ChannelUID":"c","CMUID":"","PtzID":1,"TourName":"Yard",)"
                                              R"("TourID":2,"TourPointList":[]})"),
                      m, "DMID");
        EXPECT_EQ("", m.ChannelUID);
        EXPECT_EQ(-99999, m.TourID);
    }
    {
        OvaroDelPTZTourRequestMessage m;
        expectMissing(request("del_ptz_tour", R"({"ChannelUID":"c","CMUID":"","PtzID":1,"DMID":5,)"
                                              R"("TourList":[{"TourID":2,"TourName":"a"},{"TourID":3}]})"),
                      m, "TourName");
        ASSERT_EQ(1u, m.TourList.size());
        EXPECT_EQ(2, m.TourList[0].TourID);
    }
    {
        OvaroGetPTZTourRequestMessage m;
        expectMissing(request("get_ptz_tour", R"({"ChannelUID":"c","CMUID":null,"PtzID":1,"DMID":5})"), m, "CMUID");
        EXPECT_EQ("", m.ChannelUID);
    }
    const std::string wrong[] = {
        reply("get_ptz_tour", 0, R"({"TourList":"none"})"),
        reply("get_ptz_tour", 0, R"({"TourList":[{"TourName":"a","TourID":1,"TourPointList":[[]]}]})"),
        request("del_ptz_tour", R"({"ChannelUID":"c","CMUID":"","PtzID":1,"DMID":5,"TourList":[null]})"),
        request("get_ptz_tour", R"({"ChannelUID":"c","CMUID":"","PtzID":"one","DMID":5})"),
    };
    for (const std::string& text : wrong) {
        OvaroMessage* built = nullptr;
        EXPECT_EQ(-1104, OvaroMessage::toObject(text, built)) << text;
        delete built;
    }
}

TEST(PTZBowScanMessages, GoldenWireTexts)
{
    std::vector<Golden> cases = {
        {"get unset", [] { OvaroPTZGetBowScanListRequestMessage m; return wire(m); },
         request("get_ptz_bow_scan_list", R"({"ChannelUID":"","CMUID":"","DMID":-99999,"PtzID":-99999,"Rank":-99999})")},
        {"add unset: the record and the operation start at 0", [] { OvaroAddPTZBowScanRequestMessage m; return wire(m); },
         request("add_ptz_bow_scan_list",
                 R"({"ChannelUID":"","BowScanOpt":0,"Rank":-99999,"DMID":-99999,"CMUID":"","PtzID":-99999,)"
                 R"("BowScanID":0,"BowScanName":"","BowScanSpeed":0,"BowScanWaitTime":0,"BowScanAngle":0})")},
        {"add, stop of recording",
         [] {
             OvaroAddPTZBowScanRequestMessage m;
             m.ChannelUID = "ch-1";
             m.BowScanOpt = OVARO_PTZ_BOWSCAN_OPT_STOP;
             m.DMID = 5;
             m.CMUID = "-99999";
             m.PtzID = 1;
             m.BowScan = OvaroPtzBowScan{1, "Fence", 32, 10, 90};
             return wire(m);
         },
         request("add_ptz_bow_scan_list",
                 R"({"ChannelUID":"ch-1","BowScanOpt":1,"Rank":-99999,"DMID":5,"CMUID":"-99999","PtzID":1,)"
                 R"("BowScanID":1,"BowScanName":"Fence","BowScanSpeed":32,"BowScanWaitTime":10,"BowScanAngle":90})")},
        {"delete",
         [] {
             OvaroDelPTZBowScanRequestMessage m;
             m.ChannelUID = "ch-1";
             m.DMID = 5;
             m.PtzID = 1;
             m.BowScanID = 2;
             m.Rank = -1;
             m.CMUID = "-99999";
             return wire(m);
         },
         request("del_ptz_bow_scan_list",
                 R"({"ChannelUID":"ch-1","BowScanID":2,"Rank":-1,"DMID":5,"CMUID":"-99999","PtzID":1})")},
        {"list: name before id",
         [] {
             OvaroPTZGetBowScanListResponseMessage m;
             m.PTZBowScanList.push_back(OvaroPtzBowScan{0, "A", 32, 10, 90});
             m.PTZBowScanList.push_back(OvaroPtzBowScan{1, "B", 32, 10, 90});
             return wire(m);
         },
         reply("get_ptz_bow_scan_list", 0, R"({"PTZBowScanList":[)" + bowScan(0, "A") + "," + bowScan(1, "B") + "]}")},
        {"empty list", [] { OvaroPTZGetBowScanListResponseMessage m; return wire(m); },
         reply("get_ptz_bow_scan_list", 0, R"({"PTZBowScanList":[]})")},
        {"add reply", [] { OvaroAddPTZBowScanResponseMessage m; return wire(m); },
         reply("add_ptz_bow_scan_list", 0, "")},
        {"delete reply", [] { OvaroDelPTZBowScanResponseMessage m; return wire(m); },
         reply("del_ptz_bow_scan_list", 0, "")},
    };
    expectGolden(cases);

    for (std::size_t i : {0u, 2u, 3u, 4u}) {
        OvaroMessage* built = nullptr;
        ASSERT_EQ(0, OvaroMessage::toObject(cases[i].text, built)) << cases[i].name;
        std::unique_ptr<OvaroMessage> back(built);
        EXPECT_EQ(cases[i].text, wire(*back)) << cases[i].name;
    }

    // Without the record's keys the add request keeps a record of zeros.
    OvaroAddPTZBowScanRequestMessage bare;
    ASSERT_EQ(0, read(request("add_ptz_bow_scan_list", R"({"ChannelUID":"c","BowScanOpt":0,"Rank":-99999,"DMID":5,)"
                                                       R"("CMUID":"-99999","PtzID":1,"BowScanName":null})"),
                      bare));
    EXPECT_EQ(0, bare.BowScan.BowScanID);
    EXPECT_EQ("", bare.BowScan.BowScanName);
    EXPECT_EQ(0, bare.BowScan.BowScanAngle);

    OvaroPTZGetBowScanListResponseMessage empty;
    ASSERT_EQ(0, read(cases[5].text, empty));
    EXPECT_TRUE(empty.PTZBowScanList.empty());
}

TEST(PTZBowScanMessages, MissingKeys)
{
    {
        std::string third = bowScan(2, "C");
        third.replace(third.find(R"(,"BowScanAngle":90)"), 18, "");
        OvaroPTZGetBowScanListResponseMessage m;
        expectMissing(reply("get_ptz_bow_scan_list", 0,
                            R"({"PTZBowScanList":[)" + bowScan(0, "A") + "," + bowScan(1, "B") + "," + third + "]}"),
                      m, "BowScanAngle");
        ASSERT_EQ(2u, m.PTZBowScanList.size());
        EXPECT_EQ("B", m.PTZBowScanList[1].BowScanName);
    }
    {
        OvaroPTZGetBowScanListResponseMessage m;
        expectMissing(reply("get_ptz_bow_scan_list", 0, "{}"), m, "PTZBowScanList");
        EXPECT_TRUE(m.PTZBowScanList.empty());
    }
    {
        OvaroPTZGetBowScanListRequestMessage m;
        expectMissing(request("get_ptz_bow_scan_list", R"({"ChannelUID":"c","CMUID":"-99999","DMID":5,"PtzID":1})"), m,
                      "Rank");
        EXPECT_EQ("", m.ChannelUID);
        EXPECT_EQ(-99999, m.PtzID);
    }
    for (const char* opt : {"", R"("BowScanOpt":null,)"}) {
        OvaroAddPTZBowScanRequestMessage m;
        expectMissing(request("add_ptz_bow_scan_list", std::string(R"({"ChannelUID":"c",)") + opt +
                                                           R"("Rank":-99999,"DMID":5,"CMUID":"","PtzID":1,"BowScanID":3})"),
                      m, "BowScanOpt");
        EXPECT_EQ("", m.ChannelUID);
        EXPECT_EQ(0, m.BowScan.BowScanID);
    }
    {
        OvaroDelPTZBowScanRequestMessage m;
        expectMissing(request("del_ptz_bow_scan_list", R"({"ChannelUID":"c","Rank":-1,"DMID":5,"CMUID":"","PtzID":1})"),
                      m, "BowScanID");
    }
    const std::string wrong[] = {
        reply("get_ptz_bow_scan_list", 0, R"({"PTZBowScanList":[{"BowScanID":1,"BowScanName":"a","BowScanSpeed":{},)"
                                          R"("BowScanWaitTime":1,"BowScanAngle":1}]})"),
        request("add_ptz_bow_scan_list", R"({"ChannelUID":"c","BowScanOpt":0,"Rank":0,"DMID":5,"CMUID":"","PtzID":1,)"
                                         R"("BowScanAngle":"wide"})"),
    };
    for (const std::string& text : wrong) {
        OvaroMessage* built = nullptr;
        EXPECT_EQ(-1104, OvaroMessage::toObject(text, built)) << text;
        delete built;
    }
}
