#pragma once
// The plain records that the device messages carry in their lists, with the
// key lists of their JSON elements. Records of the data model (OvaroDevice,
// OvaroChannel, ...) live in libs/model.

#include "OvaroMessageFields.h"

#include <string>
#include <utility>

// One device named in a request: {"DeviceUid", "DMID"}.
struct ST_MSGDeviceUID {
    int nDeviceID = -99999;
    std::string strDeviceUID;
};

// One device's result in a reply: {"DeviceUid", "State"} in the firmware
// upgrade replies, {"Uid", "State"} in the restart and restore replies.
struct ST_MSGDevUpdateRsp {
    int nState = -99999;
    std::string strUID;
};

// One device's pushed upgrade state: {"DeviceUid", "UpdateState"}.
struct ST_MSGDevUpdateProgress {
    int nUpdateState = -1;
    std::string strDeviceUID;
};

// Locates a channel of a device: {"CMUID", "DMID", "ChannelUID"}. The CMU id
// is the numeric id of the managing CMU written in decimal.
struct ST_MsgChannelUidInfo {
    std::string strCMUID;
    std::string strChannelUID;
    int nDeviceID = -99999;
};

// Entry of the factory restore request: the channel locator and whether the
// device keeps its configured IP address.
struct OvaroRestoreDevicePU {
    std::string strCMUID;
    std::string strChannelUID;
    int nDeviceID = -99999;
    bool bReserveIP = false;
};

// One device whose upgrade port is to be checked.
struct ST_MSGDevDetectPort {
    std::string strCMUID;
    std::string strDeviceUID;
    int nDeviceID = -99999;
    std::string strIP;
    int nPort = -99999;
    int nDeviceType = -99999;
};

// One device's upgrade port answer.
struct ST_MSGDevDetectPortRsp {
    std::string strDeviceUID;
    bool bPortOpen = false;
};

// One device found by a LAN search. Its defaults are those of the search, not
// the -99999 of the message layer.
struct OvaroSearchDeviceInfo {
    int nType = 0;
    int nProtocol = -1;
    int nChannelNum = 0;
    int nPort = 0;
    unsigned short usSSLControlPort = 0;
    std::string strName;
    std::string strUID;
    std::string strIP;
    std::string strMAC;
    std::string strModel;
    std::string strVersion;
    int nConnectResult = 0;
};

// One entry of the online notification: a device (Type 0) or a channel (1).
struct OvaroDeviceOnlineMessage {
    std::string strUID;
    int nID = -99999;
    int nType = -99999;
    std::string strName;
    int nOnline = -99999;
    int nDevType = -99999;
    int nAIDetectType = -99999;
};

// One device access entry handed between servers. The password is carried as
// the peers give it and is never logged.
struct OvaroDeviceBaseInfo {
    std::string strIP;
    std::string strUser;
    std::string strPwd;
    std::string strUID;
    int nProtocol = -99999;
    int nPort = -99999;
    int nType = -99999;
    // Starts false so that an entry read without the key writes a defined value.
    bool bActiveRegister = false;
};

namespace ovaro::device {

const msg::Schema<ST_MSGDeviceUID>& deviceUidSchema();
// The result element of the firmware upgrade replies ("DeviceUid").
const msg::Schema<ST_MSGDevUpdateRsp>& upgradeResultSchema();
// The result element of the restart and restore replies ("Uid").
const msg::Schema<ST_MSGDevUpdateRsp>& restartResultSchema();
const msg::Schema<ST_MSGDevUpdateProgress>& upgradeProgressSchema();
const msg::Schema<ST_MsgChannelUidInfo>& channelUidInfoSchema();
const msg::Schema<OvaroRestoreDevicePU>& restoreEntrySchema();
const msg::Schema<ST_MSGDevDetectPort>& detectPortSchema();
const msg::Schema<ST_MSGDevDetectPortRsp>& detectPortResultSchema();
const msg::Schema<OvaroSearchDeviceInfo>& searchDeviceSchema();
const msg::Schema<OvaroDeviceOnlineMessage>& onlineEntrySchema();
// The access entry of the server replies and the device-to-server notice
// ("ActiveRegister" optional) and of the P2P notice (required).
const msg::Schema<OvaroDeviceBaseInfo>& baseInfoSchema();
const msg::Schema<OvaroDeviceBaseInfo>& p2pBaseInfoSchema();

} // namespace ovaro::device
