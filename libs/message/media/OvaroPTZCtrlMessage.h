#pragma once
// "ptz_ctrl": every operation on a channel's PTZ unit. "Action" holds an
// ENUM_OVARO_PTZ_CMD_TYPE code; the other keys carry what that action needs.

#include "OvaroMessage.h"
#include "OvaroPTZRecords.h"

class OvaroPTZCtrlRequestMessage : public OvaroRequestMessage {
public:
    OvaroPTZCtrlRequestMessage();
    ~OvaroPTZCtrlRequestMessage() override;

    int Action = -99999;
    int DMID = -99999;
    std::string CMUID;
    std::string ChannelUID;
    unsigned PtzID = 0;
    unsigned PresetID = 0;
    int PtzType = -99999;
    int Rank = -99999;
    int Speed = -99999;
    int X = -99999;
    int Y = -99999;
    int Zoom = -99999;
    int BowScanID = -99999;
    std::string BowScanName;
    int BowScanSpeed = -99999;
    int BowScanWaitTime = -99999;
    int BowScanAngle = -99999;
    // Unset, these hold the 32-bit pattern of -99999 (4294867297).
    unsigned OperateId = static_cast<unsigned>(-99999);
    std::string Name;
    unsigned KeeperType = static_cast<unsigned>(-99999);
    unsigned KeeperEnableFlag = static_cast<unsigned>(-99999);
    unsigned KeeperTime = static_cast<unsigned>(-99999);
    OVARO_MESSAGE_BODY(OvaroPTZCtrlRequestMessage);
};

class OvaroPTZCtrlResponseMessage : public OvaroResponseMessage {
public:
    OvaroPTZCtrlResponseMessage();
    ~OvaroPTZCtrlResponseMessage() override;

    unsigned OperateType = static_cast<unsigned>(-99999); // the action answered
    OVARO_MESSAGE_BODY(OvaroPTZCtrlResponseMessage);
};
