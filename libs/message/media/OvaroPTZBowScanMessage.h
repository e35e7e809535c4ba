#pragma once
// "get_ptz_bow_scan_list", "add_ptz_bow_scan_list", "del_ptz_bow_scan_list":
// the bow scans of a PTZ channel (the add and delete commands act on one).

#include "OvaroMessage.h"
#include "OvaroPTZRecords.h"

#include <vector>

class OvaroPTZGetBowScanListRequestMessage : public OvaroRequestMessage {
public:
    OvaroPTZGetBowScanListRequestMessage();
    ~OvaroPTZGetBowScanListRequestMessage() override;

    std::string ChannelUID;
    std::string CMUID;
    int DMID = -99999;
    int PtzID = -99999;
    int Rank = -99999;
    OVARO_MESSAGE_BODY(OvaroPTZGetBowScanListRequestMessage);
};

class OvaroPTZGetBowScanListResponseMessage : public OvaroResponseMessage {
public:
    OvaroPTZGetBowScanListResponseMessage();
    ~OvaroPTZGetBowScanListResponseMessage() override;

    std::vector<OvaroPtzBowScan> PTZBowScanList;
    OVARO_MESSAGE_BODY(OvaroPTZGetBowScanListResponseMessage);
};

class OvaroDelPTZBowScanRequestMessage : public OvaroRequestMessage {
public:
    OvaroDelPTZBowScanRequestMessage();
    ~OvaroDelPTZBowScanRequestMessage() override;

    std::string ChannelUID;
    int DMID = -99999;
    int PtzID = -99999;
    int BowScanID = -99999;
    int Rank = -99999;
    std::string CMUID;
    OVARO_MESSAGE_BODY(OvaroDelPTZBowScanRequestMessage);
};

// The reply is its "Code" alone.
class OvaroDelPTZBowScanResponseMessage : public OvaroResponseMessage {
public:
    OvaroDelPTZBowScanResponseMessage();
    ~OvaroDelPTZBowScanResponseMessage() override;
};

// Its record's five keys stand directly in "Data".
class OvaroAddPTZBowScanRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddPTZBowScanRequestMessage();
    ~OvaroAddPTZBowScanRequestMessage() override;

    std::string ChannelUID;
    int DMID = -99999;
    int BowScanOpt = OVARO_PTZ_BOWSCAN_OPT_START; // an OvaroPtzBowScanOpt
    OvaroPtzBowScan BowScan;
    int Rank = -99999;
    std::string CMUID;
    int PtzID = -99999;
    OVARO_MESSAGE_BODY(OvaroAddPTZBowScanRequestMessage);
};

// The reply is its "Code" alone.
class OvaroAddPTZBowScanResponseMessage : public OvaroResponseMessage {
public:
    OvaroAddPTZBowScanResponseMessage();
    ~OvaroAddPTZBowScanResponseMessage() override;
};
