#include "OvaroPTZPresetMessage.h"
#include "MediaMessageFields.h"

#include <utility>

using namespace ovaro::msg;

namespace {

OVARO_DEFINE_RECORD_SCHEMA(presetSchema, PTZPreset,
    MEDIA_KEY("PtzID", PtzID, Req),
    MEDIA_KEY("PresetID", PresetID, Req),
    MEDIA_KEY("PresetName", PresetName, Req))

} // namespace

OvaroAddPTZPresetRequestMessage::OvaroAddPTZPresetRequestMessage()
{
    m_strCmd = "add_ptz_preset";
}

OvaroAddPTZPresetRequestMessage::~OvaroAddPTZPresetRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroAddPTZPresetRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("CMUID", CMUID, Req),
        MEDIA_KEY("DMID", DMID, Req),
        MEDIA_KEY("PtzID", PtzID, Req),
        MEDIA_KEY("PresetID", PresetID, Req),
        MEDIA_KEY("PresetName", PresetName, Req),
        MEDIA_KEY("Rank", Rank, Req)))

OvaroAddPTZPresetResponseMessage::OvaroAddPTZPresetResponseMessage()
{
    m_strCmd = "add_ptz_preset";
}

OvaroAddPTZPresetResponseMessage::~OvaroAddPTZPresetResponseMessage() = default;

OvaroGetPTZPresetRequestMessage::OvaroGetPTZPresetRequestMessage()
{
    m_strCmd = "get_ptz_preset";
}

OvaroGetPTZPresetRequestMessage::~OvaroGetPTZPresetRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetPTZPresetRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("DMID", DMID, Req),
        MEDIA_KEY("CMUID", CMUID, Req)))

OvaroGetPTZPresetResponseMessage::OvaroGetPTZPresetResponseMessage()
{
    m_strCmd = "get_ptz_preset";
}

OvaroGetPTZPresetResponseMessage::~OvaroGetPTZPresetResponseMessage() = default;

void OvaroGetPTZPresetResponseMessage::addPreset(int ptzId, int presetId, std::string name)
{
    PTZPresetList.push_back(PTZPreset{ptzId, presetId, std::move(name)});
}

void OvaroGetPTZPresetResponseMessage::addPreset(PTZPreset& preset)
{
    PTZPresetList.push_back(preset);
}

// Presets before a refused element stay in the list.
OVARO_DEFINE_BODY(OvaroGetPTZPresetResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req, OVARO_RECORDS("PTZPresetList", PTZPresetList, presetSchema(), Req)))

OvaroDelPTZPresetRequestMessage::OvaroDelPTZPresetRequestMessage()
{
    m_strCmd = "del_ptz_preset";
}

OvaroDelPTZPresetRequestMessage::~OvaroDelPTZPresetRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroDelPTZPresetRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("PtzID", PtzID, Req),
        MEDIA_KEY("PresetID", PresetID, Req),
        MEDIA_KEY("Rank", Rank, Req),
        MEDIA_KEY("DMID", DMID, Req),
        MEDIA_KEY("CMUID", CMUID, Req)))

OvaroDelPTZPresetResponseMessage::OvaroDelPTZPresetResponseMessage()
{
    m_strCmd = "del_ptz_preset";
}

OvaroDelPTZPresetResponseMessage::~OvaroDelPTZPresetResponseMessage() = default;
