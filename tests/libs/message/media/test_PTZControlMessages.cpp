// "ptz_ctrl" and "get_ptz_capability".
#include "MediaTestSupport.h"
#include "OvaroPTZAbilityMessage.h"
#include "OvaroPTZCtrlMessage.h"

#include <memory>

using namespace media_test;

namespace {

const char* const kRequired = R"("Action":33,"DMID":5,"CMUID":"-99999","ChannelUID":"ch-1","PtzID":1,"PresetID":4,)"
                              R"("PtzType":0,"Rank":1,"Speed":30,"X":0,"Y":0,"Zoom":0)";

std::string ctrlText(const std::string& data) { return request("ptz_ctrl", "{" + data + "}"); }

// What the analysis rule pages send to turn to a preset: every other number 0.
OvaroPTZCtrlRequestMessage gotoPreset(unsigned preset)
{
    OvaroPTZCtrlRequestMessage m;
    m.Action = OVARO_PTZ_CMD_PRESET_GOTO;
    m.DMID = 5;
    m.CMUID = "-99999";
    m.ChannelUID = "ch-1";
    m.PtzID = 1;
    m.PresetID = preset;
    m.PtzType = 0;
    m.Rank = 1;
    m.Speed = 30;
    m.X = m.Y = m.Zoom = 0;
    m.BowScanID = m.BowScanSpeed = m.BowScanWaitTime = m.BowScanAngle = 0;
    m.OperateId = m.KeeperType = m.KeeperEnableFlag = m.KeeperTime = 0;
    return m;
}

const char* const kAbilityFull =
    R"({"EnablePtz":1,"Enable3DPTZ":1,"EnableLight":1,"EnableBrush":0,"EnableTimer":0,"EnableGuardPos":1,)"
    R"("PresetPosAbility":{"Enable":1,"BeginID":1,"EndID":255,"MaxPresetNum":255},)"
    R"("ScanAbility":{"Enable":1,"BeginID":1,"EndID":4,"MaxScanNum":4},)"
    R"("TourAbility":{"Enable":1,"BeginID":0,"EndID":0,"MaxPresetNum":8},)"
    R"("TraceAbility":{"Enable":1,"BeginID":1,"EndID":4,"MaxCmdNum":200,"MaxSecond":180},)"
    R"("SpeedAbility":{"MaxSpeed":255,"MinSpeed":0},)"
    R"("BowScanAbility":{"Enable":true,"MaxScanNum":4,"ScanBeginID":0,"ScanEndID":3}})";

std::string abilityWithout(const std::string& part)
{
    std::string text = kAbilityFull;
    text.replace(text.find(part), part.size(), "");
    return reply("get_ptz_capability", 0, text);
}

} // namespace

TEST(PTZCtrlMessages, GoldenWireTexts)
{
    std::vector<Golden> cases = {
        {"unset: unsigned fields as their 32-bit pattern", [] { OvaroPTZCtrlRequestMessage m; return wire(m); },
         ctrlText(R"("Action":-99999,"DMID":-99999,"CMUID":"","ChannelUID":"","PtzID":0,"PresetID":0,)"
                  R"("PtzType":-99999,"Rank":-99999,"Speed":-99999,"X":-99999,"Y":-99999,"Zoom":-99999,)"
                  R"("BowScanID":-99999,"BowScanName":"","BowScanSpeed":-99999,"BowScanWaitTime":-99999,)"
                  R"("BowScanAngle":-99999,"OperateId":4294867297,"Name":"","KeeperType":4294867297,)"
                  R"("KeeperEnableFlag":4294867297,"KeeperTime":4294867297)")},
        {"go to preset 4", [] { auto m = gotoPreset(4); return wire(m); },
         ctrlText(std::string(kRequired) + R"(,"BowScanID":0,"BowScanName":"","BowScanSpeed":0,"BowScanWaitTime":0,)"
                                           R"("BowScanAngle":0,"OperateId":0,"Name":"","KeeperType":0,)"
                                           R"("KeeperEnableFlag":0,"KeeperTime":0)")},
        {"save scan 2 with its stand time",
         [] {
             auto m = gotoPreset(4);
             m.Action = OVARO_PTZ_CMD_SCAN_END;
             m.OperateId = 2;
             m.Name = "Gate";
             m.KeeperTime = 15;
             return wire(m);
         },
         ctrlText(R"("Action":39,"DMID":5,"CMUID":"-99999","ChannelUID":"ch-1","PtzID":1,"PresetID":4,)"
                  R"("PtzType":0,"Rank":1,"Speed":30,"X":0,"Y":0,"Zoom":0,"BowScanID":0,"BowScanName":"",)"
                  R"("BowScanSpeed":0,"BowScanWaitTime":0,"BowScanAngle":0,"OperateId":2,"Name":"Gate",)"
                  R"("KeeperType":0,"KeeperEnableFlag":0,"KeeperTime":15)")},
        {"3D positioning, box drawn upwards, negative operate id",
         [] {
             auto m = gotoPreset(0);
             m.Action = OVARO_PTZ_CMD_3D_POSITION;
             m.X = -100;
             m.Y = 100;
             m.Zoom = -127;
             m.OperateId = static_cast<unsigned>(-1);
             return wire(m);
         },
         ctrlText(R"("Action":59,"DMID":5,"CMUID":"-99999","ChannelUID":"ch-1","PtzID":1,"PresetID":0,)"
                  R"("PtzType":0,"Rank":1,"Speed":30,"X":-100,"Y":100,"Zoom":-127,"BowScanID":0,"BowScanName":"",)"
                  R"("BowScanSpeed":0,"BowScanWaitTime":0,"BowScanAngle":0,"OperateId":4294967295,"Name":"",)"
                  R"("KeeperType":0,"KeeperEnableFlag":0,"KeeperTime":0)")},
        {"run a bow scan",
         [] {
             auto m = gotoPreset(0);
             m.Action = OVARO_PTZ_CMD_BOWSCAN_RUN;
             m.BowScanID = 1;
             m.BowScanName = "Fence";
             m.BowScanSpeed = 32;
             m.BowScanWaitTime = 10;
             m.BowScanAngle = 90;
             return wire(m);
         },
         ctrlText(R"("Action":61,"DMID":5,"CMUID":"-99999","ChannelUID":"ch-1","PtzID":1,"PresetID":0,)"
                  R"("PtzType":0,"Rank":1,"Speed":30,"X":0,"Y":0,"Zoom":0,"BowScanID":1,"BowScanName":"Fence",)"
                  R"("BowScanSpeed":32,"BowScanWaitTime":10,"BowScanAngle":90,"OperateId":0,"Name":"",)"
                  R"("KeeperType":0,"KeeperEnableFlag":0,"KeeperTime":0)")},
        {"reply", [] {
             OvaroPTZCtrlResponseMessage m;
             m.OperateType = 39;
             return wire(m);
         },
         reply("ptz_ctrl", 0, R"({"OperateType":39})")},
        {"reply unset", [] { OvaroPTZCtrlResponseMessage m; return wire(m); },
         reply("ptz_ctrl", 0, R"({"OperateType":4294867297})")},
    };
    expectGolden(cases);

    for (const Golden& g : cases) {
        OvaroMessage* built = nullptr;
        ASSERT_EQ(0, OvaroMessage::toObject(g.text, built)) << g.name;
        std::unique_ptr<OvaroMessage> back(built);
        EXPECT_EQ(g.text, wire(*back)) << g.name;
    }
}

TEST(PTZCtrlMessages, OptionalKeysAndUnsignedReading)
{
    OvaroPTZCtrlRequestMessage m;
    m.OperateId = 9;
    m.Name = "kept";
    m.BowScanID = 3;
    ASSERT_EQ(0, read(ctrlText(kRequired), m));
    EXPECT_EQ(33, m.Action);
    EXPECT_EQ(4u, m.PresetID);
    EXPECT_EQ(9u, m.OperateId);
    EXPECT_EQ("kept", m.Name);
    EXPECT_EQ(3, m.BowScanID);

    struct Case {
        std::string extra;
        unsigned operateId;
    } cases[] = {
        {R"("OperateId":7)", 7u},
        {R"("OperateId":-1)", 4294967295u},
        {R"("OperateId":4294967295)", 4294967295u},
        {R"("OperateId":"12")", 12u},
        {R"("OperateId":-2147483648)", 2147483648u},
    };
    for (const Case& c : cases) {
        OvaroPTZCtrlRequestMessage r;
        ASSERT_EQ(0, read(ctrlText(std::string(kRequired) + "," + c.extra), r)) << c.extra;
        EXPECT_EQ(c.operateId, r.OperateId) << c.extra;
    }

    OvaroPTZCtrlResponseMessage negative;
    ASSERT_EQ(0, read(reply("ptz_ctrl", 0, R"({"OperateType":-1})"), negative));
    EXPECT_EQ(4294967295u, negative.OperateType);
}

TEST(PTZCtrlMessages, MissingAndRefusedKeys)
{
    {
        std::string body = kRequired;
        body.replace(body.find(R"(,"Zoom":0)"), 9, "");
        OvaroPTZCtrlRequestMessage m;
        m.Action = 16;
        expectMissing(ctrlText(body), m, "Zoom");
        EXPECT_EQ(16, m.Action);
        EXPECT_EQ("", m.ChannelUID);
    }
    {
        OvaroPTZCtrlResponseMessage m;
        m.OperateType = 5;
        expectMissing(reply("ptz_ctrl", 0, "{}"), m, "OperateType");
        EXPECT_EQ(5u, m.OperateType);
    }
    {
        OvaroPTZCtrlResponseMessage m;
        expectMissing(reply("ptz_ctrl", -3, ""), m, "Data");
    }
    // "PtzID" and "PresetID" are unsigned; optional unsigned keys stay within 32 bits.
    const std::string refused[] = {
        R"("PtzID":-1)", R"("PresetID":4294967296)", R"("OperateId":4294967296)", R"("KeeperTime":-2147483649)",
        R"("X":"left")", R"("Name":["n"])",
    };
    for (const std::string& field : refused) {
        std::string body = std::string(kRequired) + ",\"Name\":\"n\"";
        const std::string key = field.substr(0, field.find(':'));
        const auto at = body.find(key + ":");
        if (at != std::string::npos)
            body.replace(at, body.find_first_of(",}", at) - at, field);
        else
            body += "," + field;
        OvaroPTZCtrlRequestMessage m;
        EXPECT_EQ(-1104, read(ctrlText(body), m)) << body;
        EXPECT_EQ(-99999, m.Action) << body;
        EXPECT_EQ("", m.Name) << body;
    }
}

TEST(PTZAbilityMessages, GoldenWireTexts)
{
    std::vector<Golden> cases = {
        {"request",
         [] {
             OvaroPTZAbilityRequestMessage m;
             m.CMUID = "-99999";
             m.ChannelUID = "ch-1";
             m.DMID = 5;
             return wire(m);
         },
         request("get_ptz_capability", R"({"CMUID":"-99999","ChannelUID":"ch-1","DMID":5})")},
        {"reply unset: MaxSpeed before MinSpeed", [] { OvaroPTZAbilityResponseMessage m; return wire(m); },
         reply("get_ptz_capability", 0,
               R"({"EnablePtz":-99999,"Enable3DPTZ":-99999,"EnableLight":-99999,"EnableBrush":-99999,)"
               R"("EnableTimer":-99999,"EnableGuardPos":-99999,)"
               R"("PresetPosAbility":{"Enable":-99999,"BeginID":-99999,"EndID":-99999,"MaxPresetNum":-99999},)"
               R"("ScanAbility":{"Enable":-99999,"BeginID":-99999,"EndID":-99999,"MaxScanNum":-99999},)"
               R"("TourAbility":{"Enable":-99999,"BeginID":-99999,"EndID":-99999,"MaxPresetNum":-99999},)"
               R"("TraceAbility":{"Enable":-99999,"BeginID":-99999,"EndID":-99999,"MaxCmdNum":-99999,)"
               R"("MaxSecond":-99999},"SpeedAbility":{"MaxSpeed":-99999,"MinSpeed":-99999},)"
               R"("BowScanAbility":{"Enable":false,"MaxScanNum":-99999,"ScanBeginID":-99999,"ScanEndID":-99999}})")},
    };
    expectGolden(cases);

    OvaroPTZAbilityResponseMessage m;
    const std::string full = reply("get_ptz_capability", 0, kAbilityFull);
    ASSERT_EQ(0, read(full, m));
    EXPECT_EQ(full, wire(m));
    EXPECT_EQ(255, m.SpeedMaxSpeed);
    EXPECT_EQ(0, m.SpeedMinSpeed);
    EXPECT_EQ(8, m.TourMaxPresetNum);
    EXPECT_EQ(180, m.TraceMaxSecond);
    EXPECT_TRUE(m.BowScanEnable);
    EXPECT_EQ(3, m.BowScanScanEndID);
}

TEST(PTZAbilityMessages, GroupsAreStoredOneByOne)
{
    {
        // Every bow-scan key is optional.
        OvaroPTZAbilityResponseMessage m;
        std::string text = kAbilityFull;
        text.replace(text.find(R"("BowScanAbility":{)"), std::string::npos, R"("BowScanAbility":{"MaxScanNum":"2"}})");
        ASSERT_EQ(0, read(reply("get_ptz_capability", 0, text), m));
        EXPECT_FALSE(m.BowScanEnable);
        EXPECT_EQ(2, m.BowScanMaxScanNum);
        EXPECT_EQ(-99999, m.BowScanScanBeginID);
    }
    {
        OvaroPTZAbilityResponseMessage m;
        expectMissing(abilityWithout(R"(,"BowScanAbility":{"Enable":true,"MaxScanNum":4,"ScanBeginID":0,"ScanEndID":3})"),
                      m, "BowScanAbility");
        EXPECT_EQ(1, m.EnablePtz);
        EXPECT_EQ(255, m.SpeedMaxSpeed);
        EXPECT_EQ(180, m.TraceMaxSecond);
    }
    {
        OvaroPTZAbilityResponseMessage m;
        expectMissing(abilityWithout(R"(,"MaxScanNum":4)"), m, "MaxScanNum");
        EXPECT_EQ(1, m.EnableGuardPos);
        EXPECT_EQ(255, m.PresetPosMaxPresetNum);
        EXPECT_EQ(-99999, m.ScanEnable);
        EXPECT_EQ(-99999, m.ScanBeginID);
        EXPECT_EQ(-99999, m.TourEnable);
        EXPECT_EQ(-99999, m.SpeedMaxSpeed);
    }
    {
        OvaroPTZAbilityResponseMessage m;
        expectMissing(abilityWithout(R"("EnableBrush":0,)"), m, "EnableBrush");
        EXPECT_EQ(-99999, m.EnablePtz);
    }
    {
        OvaroPTZAbilityResponseMessage m;
        expectMissing(abilityWithout(R"(,"MinSpeed":0)"), m, "MinSpeed");
        EXPECT_EQ(-99999, m.SpeedMaxSpeed);
        EXPECT_EQ(1, m.TraceEnable);
    }
    {
        OvaroPTZAbilityRequestMessage m;
        expectMissing(request("get_ptz_capability", R"({"CMUID":"","ChannelUID":"c"})"), m, "DMID");
        EXPECT_EQ("", m.ChannelUID);
    }
}

TEST(PTZAbilityMessages, WrongTypesAreRefused)
{
    std::string notObject = kAbilityFull;
    notObject.replace(notObject.find(R"("TourAbility":{)") + 14, 0, "1,\"x\":");
    std::string badBool = kAbilityFull;
    badBool.replace(badBool.find("true"), 4, R"("yes")");
    const std::string cases[] = {
        reply("get_ptz_capability", 0, notObject),
        reply("get_ptz_capability", 0, badBool),
        reply("get_ptz_capability", 0, R"([])"),
        request("get_ptz_capability", R"({"CMUID":"","ChannelUID":"c","DMID":"five"})"),
    };
    for (const std::string& text : cases) {
        OvaroMessage* built = nullptr;
        EXPECT_EQ(-1104, OvaroMessage::toObject(text, built)) << text;
        delete built;
    }
}
