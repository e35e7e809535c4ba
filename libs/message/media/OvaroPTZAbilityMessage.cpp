#include "OvaroPTZAbilityMessage.h"
#include "MediaMessageFields.h"

using namespace ovaro::msg;
using ovaro::media::keys;

OvaroPTZAbilityRequestMessage::OvaroPTZAbilityRequestMessage()
{
    m_strCmd = "get_ptz_capability";
}

OvaroPTZAbilityRequestMessage::~OvaroPTZAbilityRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroPTZAbilityRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("CMUID", CMUID, Req),
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("DMID", DMID, Req)))

OvaroPTZAbilityResponseMessage::OvaroPTZAbilityResponseMessage()
{
    m_strCmd = "get_ptz_capability";
}

OvaroPTZAbilityResponseMessage::~OvaroPTZAbilityResponseMessage() = default;

// Read group by group: a refused group keeps what the groups before it stored.
OVARO_DEFINE_BODY(OvaroPTZAbilityResponseMessage, OvaroResponseMessage,
    MEDIA_CHECKED_DATA(Req,
        keys({"EnablePtz", "Enable3DPTZ", "EnableLight", "EnableBrush", "EnableTimer", "EnableGuardPos"}),
        MEDIA_KEY("EnablePtz", EnablePtz, Req),
        MEDIA_KEY("Enable3DPTZ", Enable3DPTZ, Req),
        MEDIA_KEY("EnableLight", EnableLight, Req),
        MEDIA_KEY("EnableBrush", EnableBrush, Req),
        MEDIA_KEY("EnableTimer", EnableTimer, Req),
        MEDIA_KEY("EnableGuardPos", EnableGuardPos, Req),
        MEDIA_ATOMIC_OBJECT("PresetPosAbility", Req,
            MEDIA_KEY("Enable", PresetPosEnable, Req),
            MEDIA_KEY("BeginID", PresetPosBeginID, Req),
            MEDIA_KEY("EndID", PresetPosEndID, Req),
            MEDIA_KEY("MaxPresetNum", PresetPosMaxPresetNum, Req)),
        MEDIA_ATOMIC_OBJECT("ScanAbility", Req,
            MEDIA_KEY("Enable", ScanEnable, Req),
            MEDIA_KEY("BeginID", ScanBeginID, Req),
            MEDIA_KEY("EndID", ScanEndID, Req),
            MEDIA_KEY("MaxScanNum", ScanMaxScanNum, Req)),
        MEDIA_ATOMIC_OBJECT("TourAbility", Req,
            MEDIA_KEY("Enable", TourEnable, Req),
            MEDIA_KEY("BeginID", TourBeginID, Req),
            MEDIA_KEY("EndID", TourEndID, Req),
            MEDIA_KEY("MaxPresetNum", TourMaxPresetNum, Req)),
        MEDIA_ATOMIC_OBJECT("TraceAbility", Req,
            MEDIA_KEY("Enable", TraceEnable, Req),
            MEDIA_KEY("BeginID", TraceBeginID, Req),
            MEDIA_KEY("EndID", TraceEndID, Req),
            MEDIA_KEY("MaxCmdNum", TraceMaxCmdNum, Req),
            MEDIA_KEY("MaxSecond", TraceMaxSecond, Req)),
        MEDIA_ATOMIC_OBJECT("SpeedAbility", Req,
            MEDIA_KEY("MaxSpeed", SpeedMaxSpeed, Req),
            MEDIA_KEY("MinSpeed", SpeedMinSpeed, Req)),
        MEDIA_ATOMIC_OBJECT("BowScanAbility", Req,
            MEDIA_KEY("Enable", BowScanEnable),
            MEDIA_KEY("MaxScanNum", BowScanMaxScanNum),
            MEDIA_KEY("ScanBeginID", BowScanScanBeginID),
            MEDIA_KEY("ScanEndID", BowScanScanEndID))))
