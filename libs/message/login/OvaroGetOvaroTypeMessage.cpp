#include "OvaroGetOvaroTypeMessage.h"

using namespace ovaro::msg;
using namespace ovaro::login;

namespace {

// The elements of the eight lists every reply carries, and of the archive
// types, are read as far as they go; the last three lists need every key.
OVARO_DEFINE_RECORD_SCHEMA(alarmRankSchema, OvaroAlarmRank,
    OVARO_GET("ID", id), OVARO_GET("Name", rank_name), OVARO_GET("Code", rank_code))
OVARO_DEFINE_RECORD_SCHEMA(alarmTypeSchema, OvaroAlarmType,
    OVARO_GET("ID", id), OVARO_GET("Name", alarm_type_name), OVARO_GET("Code", alarm_type_code),
    OVARO_GET("RankID", rank_id), OVARO_GET("TypeFlag", type_flag))
OVARO_DEFINE_RECORD_SCHEMA(deviceTypeSchema, OvaroDeviceType,
    OVARO_GET("ID", id), OVARO_GET("Name", device_type_name), OVARO_GET("Code", device_type_code))
OVARO_DEFINE_RECORD_SCHEMA(accessProtocolSchema, OvaroDeviceProvider,
    OVARO_GET("ID", id), OVARO_GET("Name", protocol_name), OVARO_GET("AccessProtocol", access_protocol))
OVARO_DEFINE_RECORD_SCHEMA(logTypeOptionSchema, OvaroLogTypeOption,
    OVARO_GET("ID", id), OVARO_GET("LogTypeID", log_type_id), OVARO_GET("OptionName", option_name))
OVARO_DEFINE_RECORD_SCHEMA(logTypeSchema, OvaroLogType,
    OVARO_GET("ID", id), OVARO_GET("TypeName", type_name))
OVARO_DEFINE_RECORD_SCHEMA(personTypeSchema, OvaroPersonType,
    OVARO_GET("ID", id), OVARO_GET("TypeName", type_name))
OVARO_DEFINE_RECORD_SCHEMA(overTemperatureSchema, OvaroOverTemperatureReason,
    OVARO_GET("ID", id), OVARO_GET("TypeName", reason_type_name))
OVARO_DEFINE_RECORD_SCHEMA(archiveTypeSchema, OvaroArchiveType,
    OVARO_GET("ID", id), OVARO_GET("TypeName", type_name))
OVARO_DEFINE_RECORD_SCHEMA(mailElementSchema, OvaroMailElementNameType,
    OVARO_GET("ID", id, Req), OVARO_GET("ElementNameKey", element_name_key, Req),
    OVARO_GET("ElementName", element_name, Req))
OVARO_DEFINE_RECORD_SCHEMA(leaveTypeSchema, OvaroAttendanceAskForLeaveType,
    OVARO_KEY("ID", id, Req), OVARO_KEY("TypeName", type_name, Req))
OVARO_DEFINE_RECORD_SCHEMA(deviceModelSchema, OvaroDeviceModel,
    OVARO_GET("ID", id, Req), OVARO_GET("DeviceTypeID", device_type_id, Req),
    OVARO_GET("DeviceModel", device_model, Req))

} // namespace

OvaroGetOvaroTypeRequestMessage::OvaroGetOvaroTypeRequestMessage() { m_strCmd = "get_ovaro_type"; }
OvaroGetOvaroTypeRequestMessage::~OvaroGetOvaroTypeRequestMessage() = default;

OvaroGetOvaroTypeResponseMessage::OvaroGetOvaroTypeResponseMessage() { m_strCmd = "get_ovaro_type"; }
OvaroGetOvaroTypeResponseMessage::~OvaroGetOvaroTypeResponseMessage() = default;

// Read in the order of the lines; written by place, so the device models go
// before the two lists that are left out while empty.
OVARO_DEFINE_CHECKED_BODY(OvaroGetOvaroTypeResponseMessage, OvaroResponseMessage,
    requirePath(*root, {"Data"}),
    OVARO_DATA(Req | CheckFirst,
        OVARO_RECORDS("AlarmRankList", m_vecAlarmRank, alarmRankSchema(), Req, 1),
        OVARO_RECORDS("AlarmTypeList", m_vecAlarmType, alarmTypeSchema(), Req, 2),
        OVARO_RECORDS("DeviceTypeList", m_vecDeviceType, deviceTypeSchema(), Req, 3),
        OVARO_RECORDS("AccessProtocolList", m_vecAccessProtocol, accessProtocolSchema(), Req, 4),
        OVARO_RECORDS("OptionTypeList", m_vecLogTypeOption, logTypeOptionSchema(), Req, 5),
        OVARO_RECORDS("LogTypeList", m_vecLogType, logTypeSchema(), Req, 6),
        OVARO_RECORDS("PersonTypeList", m_vecPersonType, personTypeSchema(), Req, 7),
        OVARO_RECORDS("OverTemperatureTypeList", m_vecOverTemperatureReason, overTemperatureSchema(), Req, 8),
        OVARO_RECORDS("ArchiveTypeList", m_vecArchiveType, archiveTypeSchema(), Opt, 9),
        OVARO_RECORDS("MailElementNameTypeList", m_vecMailElementName, mailElementSchema(), OmitUnset, 11),
        OVARO_RECORDS("AttendanceAskForLeaveTypeList", m_vecAskForLeaveType, leaveTypeSchema(), OmitUnset, 12),
        OVARO_RECORDS("DeviceModleList", m_vecDeviceModel, deviceModelSchema(), Opt, 10)))
