#pragma once
// "get_ptz_capability": what the PTZ unit of a channel can do.

#include "OvaroMessage.h"

class OvaroPTZAbilityRequestMessage : public OvaroRequestMessage {
public:
    OvaroPTZAbilityRequestMessage();
    ~OvaroPTZAbilityRequestMessage() override;

    std::string CMUID;
    std::string ChannelUID;
    int DMID = -99999;
    OVARO_MESSAGE_BODY(OvaroPTZAbilityRequestMessage);
};

// The members of each ability object carry the object's name in front of the key.
class OvaroPTZAbilityResponseMessage : public OvaroResponseMessage {
public:
    OvaroPTZAbilityResponseMessage();
    ~OvaroPTZAbilityResponseMessage() override;

    int EnablePtz = -99999;
    int Enable3DPTZ = -99999;
    int EnableLight = -99999;
    int EnableBrush = -99999;
    int EnableTimer = -99999;
    int EnableGuardPos = -99999;
    // "PresetPosAbility"
    int PresetPosEnable = -99999;
    int PresetPosBeginID = -99999;
    int PresetPosEndID = -99999;
    int PresetPosMaxPresetNum = -99999;
    // "ScanAbility"
    int ScanEnable = -99999;
    int ScanBeginID = -99999;
    int ScanEndID = -99999;
    int ScanMaxScanNum = -99999;
    // "TourAbility"
    int TourEnable = -99999;
    int TourBeginID = -99999;
    int TourEndID = -99999;
    int TourMaxPresetNum = -99999;
    // "TraceAbility" (tracks)
    int TraceEnable = -99999;
    int TraceBeginID = -99999;
    int TraceEndID = -99999;
    int TraceMaxCmdNum = -99999;
    int TraceMaxSecond = -99999;
    // "SpeedAbility"
    int SpeedMinSpeed = -99999;
    int SpeedMaxSpeed = -99999;
    // "BowScanAbility", whose keys are each optional
    bool BowScanEnable = false;
    int BowScanMaxScanNum = -99999;
    int BowScanScanBeginID = -99999;
    int BowScanScanEndID = -99999;
    OVARO_MESSAGE_BODY(OvaroPTZAbilityResponseMessage);
};
