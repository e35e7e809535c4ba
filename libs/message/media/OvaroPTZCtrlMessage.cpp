#include "OvaroPTZCtrlMessage.h"
#include "MediaMessageFields.h"

using namespace ovaro::msg;

OvaroPTZCtrlRequestMessage::OvaroPTZCtrlRequestMessage()
{
    m_strCmd = "ptz_ctrl";
}

OvaroPTZCtrlRequestMessage::~OvaroPTZCtrlRequestMessage() = default;

// "PtzID" and "PresetID" must be unsigned; the optional unsigned keys also
// take a negative number, as its 32-bit pattern, so that what one side wrote
// (the unset 4294867297 included) reads back.
OVARO_DEFINE_BODY(OvaroPTZCtrlRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("Action", Action, Req),
        MEDIA_KEY("DMID", DMID, Req),
        MEDIA_KEY("CMUID", CMUID, Req),
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("PtzID", PtzID, Req),
        MEDIA_KEY("PresetID", PresetID, Req),
        MEDIA_KEY("PtzType", PtzType, Req),
        MEDIA_KEY("Rank", Rank, Req),
        MEDIA_KEY("Speed", Speed, Req),
        MEDIA_KEY("X", X, Req),
        MEDIA_KEY("Y", Y, Req),
        MEDIA_KEY("Zoom", Zoom, Req),
        MEDIA_KEY("BowScanID", BowScanID),
        MEDIA_KEY("BowScanName", BowScanName),
        MEDIA_KEY("BowScanSpeed", BowScanSpeed),
        MEDIA_KEY("BowScanWaitTime", BowScanWaitTime),
        MEDIA_KEY("BowScanAngle", BowScanAngle),
        MEDIA_BITS32("OperateId", OperateId),
        MEDIA_KEY("Name", Name),
        MEDIA_BITS32("KeeperType", KeeperType),
        MEDIA_BITS32("KeeperEnableFlag", KeeperEnableFlag),
        MEDIA_BITS32("KeeperTime", KeeperTime)))

OvaroPTZCtrlResponseMessage::OvaroPTZCtrlResponseMessage()
{
    m_strCmd = "ptz_ctrl";
}

OvaroPTZCtrlResponseMessage::~OvaroPTZCtrlResponseMessage() = default;

OVARO_DEFINE_BODY(OvaroPTZCtrlResponseMessage, OvaroResponseMessage,
    MEDIA_ATOMIC_DATA(Req, MEDIA_BITS32("OperateType", OperateType, Req)))
