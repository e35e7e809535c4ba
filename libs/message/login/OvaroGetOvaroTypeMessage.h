#pragma once
// "get_ovaro_type": the platform's dictionaries in one exchange. The request
// has no body; the reply carries twelve lists.

#include "LoginJson.h"
#include "OvaroAlarm.h"
#include "OvaroArchive.h"
#include "OvaroDevice.h"
#include "OvaroMessage.h"
#include "OvaroNotifyStrategy.h"
#include "OvaroOverTemperature.h"
#include "OvaroPerson.h"

#include <vector>

// One kind of leave in attendance.
struct OvaroAttendanceAskForLeaveType {
    int id = -99999;
    std::string type_name;
    int type_code = -99999; // not carried by get_ovaro_type
};

class OvaroGetOvaroTypeRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetOvaroTypeRequestMessage();
    ~OvaroGetOvaroTypeRequestMessage() override;
};

class OvaroGetOvaroTypeResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetOvaroTypeResponseMessage();
    ~OvaroGetOvaroTypeResponseMessage() override;

    void add(const OvaroAlarmRank& v) { m_vecAlarmRank.push_back(v); }
    void add(const OvaroAlarmType& v) { m_vecAlarmType.push_back(v); }
    void add(const OvaroDeviceType& v) { m_vecDeviceType.push_back(v); }
    void add(const OvaroDeviceProvider& v) { m_vecAccessProtocol.push_back(v); }
    void add(const OvaroLogType& v) { m_vecLogType.push_back(v); }
    void add(const OvaroLogTypeOption& v) { m_vecLogTypeOption.push_back(v); }
    void add(const OvaroPersonType& v) { m_vecPersonType.push_back(v); }
    void add(const OvaroArchiveType& v) { m_vecArchiveType.push_back(v); }
    void add(const OvaroOverTemperatureReason& v) { m_vecOverTemperatureReason.push_back(v); }
    void add(const OvaroMailElementNameType& v) { m_vecMailElementName.push_back(v); }
    void add(const OvaroAttendanceAskForLeaveType& v) { m_vecAskForLeaveType.push_back(v); }
    void add(const OvaroDeviceModel& v) { m_vecDeviceModel.push_back(v); }

    std::vector<OvaroAlarmRank> m_vecAlarmRank;
    std::vector<OvaroAlarmType> m_vecAlarmType;
    std::vector<OvaroDeviceType> m_vecDeviceType;
    std::vector<OvaroDeviceProvider> m_vecAccessProtocol;
    std::vector<OvaroLogType> m_vecLogType;
    std::vector<OvaroLogTypeOption> m_vecLogTypeOption;
    std::vector<OvaroPersonType> m_vecPersonType;
    std::vector<OvaroArchiveType> m_vecArchiveType;
    std::vector<OvaroOverTemperatureReason> m_vecOverTemperatureReason;
    std::vector<OvaroMailElementNameType> m_vecMailElementName;
    std::vector<OvaroAttendanceAskForLeaveType> m_vecAskForLeaveType;
    std::vector<OvaroDeviceModel> m_vecDeviceModel;

    OVARO_MESSAGE_BODY(OvaroGetOvaroTypeResponseMessage);
};
