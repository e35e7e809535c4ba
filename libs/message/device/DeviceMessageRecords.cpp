#include "DeviceMessageRecords.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;

namespace ovaro::device {

OVARO_DEFINE_RECORD_SCHEMA(deviceUidSchema, ST_MSGDeviceUID,
    OVARO_KEY("DeviceUid", strDeviceUID, Req),
    OVARO_KEY("DMID", nDeviceID, Req))

OVARO_DEFINE_RECORD_SCHEMA(upgradeResultSchema, ST_MSGDevUpdateRsp,
    OVARO_KEY("DeviceUid", strUID, Req),
    OVARO_KEY("State", nState, Req))

OVARO_DEFINE_RECORD_SCHEMA(restartResultSchema, ST_MSGDevUpdateRsp,
    OVARO_KEY("Uid", strUID, Req),
    OVARO_KEY("State", nState, Req))

OVARO_DEFINE_RECORD_SCHEMA(upgradeProgressSchema, ST_MSGDevUpdateProgress,
    OVARO_KEY("DeviceUid", strDeviceUID, Req),
    OVARO_KEY("UpdateState", nUpdateState, Req))

OVARO_DEFINE_RECORD_SCHEMA(channelUidInfoSchema, ST_MsgChannelUidInfo,
    OVARO_KEY("CMUID", strCMUID, Req),
    OVARO_KEY("DMID", nDeviceID, Req),
    OVARO_KEY("ChannelUID", strChannelUID, Req))

OVARO_DEFINE_RECORD_SCHEMA(restoreEntrySchema, OvaroRestoreDevicePU,
    OVARO_KEY("CMUID", strCMUID, Req),
    OVARO_KEY("DMID", nDeviceID, Req),
    OVARO_KEY("ChannelUID", strChannelUID, Req),
    OVARO_KEY("ReserveIP", bReserveIP, Req))

OVARO_DEFINE_RECORD_SCHEMA(detectPortSchema, ST_MSGDevDetectPort,
    OVARO_KEY("CMUID", strCMUID, Req),
    OVARO_KEY("DeviceUid", strDeviceUID, Req),
    OVARO_KEY("DMID", nDeviceID, Req),
    OVARO_KEY("IP", strIP, Req),
    OVARO_KEY("Port", nPort, Req),
    OVARO_KEY("DeviceType", nDeviceType, Req))

OVARO_DEFINE_RECORD_SCHEMA(detectPortResultSchema, ST_MSGDevDetectPortRsp,
    OVARO_KEY("DeviceUid", strDeviceUID, Req),
    OVARO_KEY("PortOpen", bPortOpen, Req))

OVARO_DEFINE_RECORD_SCHEMA(searchDeviceSchema, OvaroSearchDeviceInfo,
    OVARO_KEY("Type", nType, Req),
    OVARO_KEY("Protocol", nProtocol, Req),
    OVARO_KEY("ChannelNum", nChannelNum, Req),
    OVARO_KEY("Port", nPort, Req),
    OVARO_KEY("Name", strName, Req),
    OVARO_KEY("UID", strUID, Req),
    OVARO_KEY("IP", strIP, Req),
    OVARO_KEY("MAC", strMAC, Req),
    OVARO_KEY("Model", strModel, Req),
    OVARO_KEY("Version", strVersion, Req),
    OVARO_KEY("ConnectResult", nConnectResult, Req),
    DEVICE_UINT16_KEY("SSlControlPort", usSSLControlPort))

// Read with the keys of the notification, written ID first.
OVARO_DEFINE_RECORD_SCHEMA(onlineEntrySchema, OvaroDeviceOnlineMessage,
    OVARO_KEY("ID", nID, Req, 1),
    OVARO_KEY("UID", strUID, Req, 2),
    OVARO_KEY("Type", nType, Req, 3),
    OVARO_KEY("Online", nOnline, Req, 4),
    OVARO_KEY("DevType", nDevType, Opt, 5),
    OVARO_KEY("AIDetectType", nAIDetectType, Opt, 6),
    OVARO_KEY("Name", strName, Opt, 7))

// Tested in the order User, Pwd, UID, Port, IP, Protocol, Type; written User,
// Pwd, IP, Port, UID, Protocol, Type, ActiveRegister.
OVARO_DEFINE_RECORD_SCHEMA(baseInfoSchema, OvaroDeviceBaseInfo,
    OVARO_KEY("User", strUser, Req, 1),
    OVARO_KEY("Pwd", strPwd, Req, 2),
    OVARO_KEY("UID", strUID, Req, 5),
    OVARO_KEY("Port", nPort, Req, 4),
    OVARO_KEY("IP", strIP, Req, 3),
    OVARO_KEY("Protocol", nProtocol, Req, 6),
    OVARO_KEY("Type", nType, Req, 7),
    OVARO_KEY("ActiveRegister", bActiveRegister, Opt, 8))

OVARO_DEFINE_RECORD_SCHEMA(p2pBaseInfoSchema, OvaroDeviceBaseInfo,
    OVARO_KEY("User", strUser, Req, 1),
    OVARO_KEY("Pwd", strPwd, Req, 2),
    OVARO_KEY("UID", strUID, Req, 5),
    OVARO_KEY("Port", nPort, Req, 4),
    OVARO_KEY("IP", strIP, Req, 3),
    OVARO_KEY("Protocol", nProtocol, Req, 6),
    OVARO_KEY("Type", nType, Req, 7),
    OVARO_KEY("ActiveRegister", bActiveRegister, Req, 8))

} // namespace ovaro::device
