#include "OvaroPTZBowScanMessage.h"
#include "MediaMessageFields.h"

using namespace ovaro::msg;

namespace {

// Looked up id first, written name first.
OVARO_DEFINE_RECORD_SCHEMA(bowScanSchema, OvaroPtzBowScan,
    MEDIA_KEY("BowScanID", BowScanID, Req, 2),
    MEDIA_KEY("BowScanName", BowScanName, Req, 1),
    MEDIA_KEY("BowScanSpeed", BowScanSpeed, Req, 3),
    MEDIA_KEY("BowScanWaitTime", BowScanWaitTime, Req, 4),
    MEDIA_KEY("BowScanAngle", BowScanAngle, Req, 5))

} // namespace

OvaroPTZGetBowScanListRequestMessage::OvaroPTZGetBowScanListRequestMessage()
{
    m_strCmd = "get_ptz_bow_scan_list";
}

OvaroPTZGetBowScanListRequestMessage::~OvaroPTZGetBowScanListRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroPTZGetBowScanListRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("CMUID", CMUID, Req),
        MEDIA_KEY("DMID", DMID, Req),
        MEDIA_KEY("PtzID", PtzID, Req),
        MEDIA_KEY("Rank", Rank, Req)))

OvaroPTZGetBowScanListResponseMessage::OvaroPTZGetBowScanListResponseMessage()
{
    m_strCmd = "get_ptz_bow_scan_list";
}

OvaroPTZGetBowScanListResponseMessage::~OvaroPTZGetBowScanListResponseMessage() = default;

// Bow scans before a refused element stay in the list.
OVARO_DEFINE_BODY(OvaroPTZGetBowScanListResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req, OVARO_RECORDS("PTZBowScanList", PTZBowScanList, bowScanSchema(), Req)))

OvaroDelPTZBowScanRequestMessage::OvaroDelPTZBowScanRequestMessage()
{
    m_strCmd = "del_ptz_bow_scan_list";
}

OvaroDelPTZBowScanRequestMessage::~OvaroDelPTZBowScanRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroDelPTZBowScanRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("BowScanID", BowScanID, Req),
        MEDIA_KEY("Rank", Rank, Req),
        MEDIA_KEY("DMID", DMID, Req),
        MEDIA_KEY("CMUID", CMUID, Req),
        MEDIA_KEY("PtzID", PtzID, Req)))

OvaroDelPTZBowScanResponseMessage::OvaroDelPTZBowScanResponseMessage()
{
    m_strCmd = "del_ptz_bow_scan_list";
}

OvaroDelPTZBowScanResponseMessage::~OvaroDelPTZBowScanResponseMessage() = default;

OvaroAddPTZBowScanRequestMessage::OvaroAddPTZBowScanRequestMessage()
{
    m_strCmd = "add_ptz_bow_scan_list";
}

OvaroAddPTZBowScanRequestMessage::~OvaroAddPTZBowScanRequestMessage() = default;

// The bow scan's keys are optional: an absent one keeps the record's value.
OVARO_DEFINE_BODY(OvaroAddPTZBowScanRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("BowScanOpt", BowScanOpt, Req),
        MEDIA_KEY("Rank", Rank, Req),
        MEDIA_KEY("DMID", DMID, Req),
        MEDIA_KEY("CMUID", CMUID, Req),
        MEDIA_KEY("PtzID", PtzID, Req),
        MEDIA_RECORD_KEY("BowScanID", BowScan, OvaroPtzBowScan, BowScanID),
        MEDIA_RECORD_KEY("BowScanName", BowScan, OvaroPtzBowScan, BowScanName),
        MEDIA_RECORD_KEY("BowScanSpeed", BowScan, OvaroPtzBowScan, BowScanSpeed),
        MEDIA_RECORD_KEY("BowScanWaitTime", BowScan, OvaroPtzBowScan, BowScanWaitTime),
        MEDIA_RECORD_KEY("BowScanAngle", BowScan, OvaroPtzBowScan, BowScanAngle)))

OvaroAddPTZBowScanResponseMessage::OvaroAddPTZBowScanResponseMessage()
{
    m_strCmd = "add_ptz_bow_scan_list";
}

OvaroAddPTZBowScanResponseMessage::~OvaroAddPTZBowScanResponseMessage() = default;
