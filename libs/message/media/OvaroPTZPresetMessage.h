#pragma once
// "add_ptz_preset", "get_ptz_preset", "del_ptz_preset": the presets of a PTZ channel.

#include "OvaroMessage.h"
#include "OvaroPTZRecords.h"

#include <vector>

class OvaroAddPTZPresetRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddPTZPresetRequestMessage();
    ~OvaroAddPTZPresetRequestMessage() override;

    std::string ChannelUID;
    std::string CMUID;
    int DMID = -99999;
    int PtzID = -99999;
    int PresetID = -99999;
    std::string PresetName;
    int Rank = -99999;
    OVARO_MESSAGE_BODY(OvaroAddPTZPresetRequestMessage);
};

// The reply is its "Code" alone.
class OvaroAddPTZPresetResponseMessage : public OvaroResponseMessage {
public:
    OvaroAddPTZPresetResponseMessage();
    ~OvaroAddPTZPresetResponseMessage() override;
};

class OvaroGetPTZPresetRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetPTZPresetRequestMessage();
    ~OvaroGetPTZPresetRequestMessage() override;

    std::string ChannelUID;
    int DMID = -99999;
    std::string CMUID;
    OVARO_MESSAGE_BODY(OvaroGetPTZPresetRequestMessage);
};

class OvaroGetPTZPresetResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetPTZPresetResponseMessage();
    ~OvaroGetPTZPresetResponseMessage() override;

    void addPreset(int ptzId, int presetId, std::string name);
    void addPreset(PTZPreset& preset);

    std::vector<PTZPreset> PTZPresetList;
    OVARO_MESSAGE_BODY(OvaroGetPTZPresetResponseMessage);
};

class OvaroDelPTZPresetRequestMessage : public OvaroRequestMessage {
public:
    OvaroDelPTZPresetRequestMessage();
    ~OvaroDelPTZPresetRequestMessage() override;

    std::string ChannelUID;
    int DMID = -99999;
    int PtzID = -99999;
    int PresetID = -99999;
    int Rank = -99999;
    std::string CMUID;
    OVARO_MESSAGE_BODY(OvaroDelPTZPresetRequestMessage);
};

// The reply is its "Code" alone.
class OvaroDelPTZPresetResponseMessage : public OvaroResponseMessage {
public:
    OvaroDelPTZPresetResponseMessage();
    ~OvaroDelPTZPresetResponseMessage() override;
};
