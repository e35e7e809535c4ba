#pragma once
// Small messages of the shapes the message libraries use, for the tests of
// the framework itself.
#include "OvaroMessage.h"
#include "OvaroRecord.h"

#include <vector>

class OvaroTestPerson {
public:
    virtual ~OvaroTestPerson() = default;
    OVARO_FIELD(int, id);
    OVARO_FIELD(std::string, name);
    OVARO_FIELD(double, temperature);
};

const ovaro::msg::Schema<OvaroTestPerson>& testPersonSchema();

// "test_user" reply: "Data" required with "Name" required; the rest optional.
class OvaroTestUserResponseMessage : public OvaroResponseMessage {
public:
    OvaroTestUserResponseMessage() { m_strCmd = "test_user"; }
    std::string m_strName;
    int m_nAge = -99999;
    unsigned m_uMask = 0;
    short m_sLevel = -1;
    long long m_llSize = -99999;
    bool m_bOnline = false;
    float m_fRatio = -99999.0f;
    double m_dWeight = -99999.0;
    std::vector<std::string> m_vecTags;
    std::vector<int> m_vecIds;
    OvaroTestPerson m_person;
    OVARO_MESSAGE_BODY(OvaroTestUserResponseMessage);
};

// "test_role" request without a body of its own.
class OvaroTestRoleRequestMessage : public OvaroRequestMessage {
public:
    OvaroTestRoleRequestMessage() { m_strCmd = "test_role"; }
};

// "test_log" paged request: "QueryInfo" before "PageInfo".
class OvaroTestLogRequestMessage : public OvaroRequestMessage, public OvaroPage {
public:
    OvaroTestLogRequestMessage() { m_strCmd = "test_log"; }
    std::string m_strUser;
    int m_nType = -99999;
    OVARO_MESSAGE_BODY(OvaroTestLogRequestMessage);
};

// "test_log" paged reply: "PageInfo" before the list.
class OvaroTestLogResponseMessage : public OvaroResponseMessage, public OvaroPage {
public:
    OvaroTestLogResponseMessage() { m_strCmd = "test_log"; }
    std::vector<OvaroTestPerson> m_vecPersons;
    OVARO_MESSAGE_BODY(OvaroTestLogResponseMessage);
};

// Written in another order than it is read: read "B" then "A", written "A", "B".
class OvaroTestOrderRequestMessage : public OvaroRequestMessage {
public:
    OvaroTestOrderRequestMessage() { m_strCmd = "test_order"; }
    int m_nA = -99999;
    int m_nB = -99999;
    int m_nC = -99999;
    OVARO_MESSAGE_BODY(OvaroTestOrderRequestMessage);
};

// Checks every required key, the inner object's included, before storing any.
class OvaroTestCheckedRequestMessage : public OvaroRequestMessage {
public:
    OvaroTestCheckedRequestMessage() { m_strCmd = "test_checked"; }
    int m_nA = -99999;
    int m_nB = -99999;
    int m_nC = -99999;
    OVARO_MESSAGE_BODY(OvaroTestCheckedRequestMessage);
};

// "test_prechecked" request: "B" is tested before "A", against the line order.
class OvaroTestPrecheckedRequestMessage : public OvaroRequestMessage {
public:
    OvaroTestPrecheckedRequestMessage() { m_strCmd = "test_prechecked"; }
    int m_nA = -99999;
    int m_nB = -99999;
    OVARO_MESSAGE_BODY(OvaroTestPrecheckedRequestMessage);
};

// A pushed notification and the commands of the registry tests.
class OvaroTestAlarmNotifyMessage : public OvaroNotifyMessage {
public:
    OvaroTestAlarmNotifyMessage() { m_strCmd = "test_alarm_notify"; }
    int m_nAlarmID = -99999;
    OVARO_MESSAGE_BODY(OvaroTestAlarmNotifyMessage);
};

class OvaroTestChannelNotifyMessage : public OvaroResponseMessage {
public:
    int m_nChannel = -99999;
    OVARO_MESSAGE_BODY(OvaroTestChannelNotifyMessage);
};

class OvaroTestPlateRequestMessage : public OvaroRequestMessage {
public:
    std::string m_strPlate;
    OVARO_MESSAGE_BODY(OvaroTestPlateRequestMessage);
};

class OvaroTestPlateResponseMessage : public OvaroResponseMessage {
public:
    int m_nCount = -99999;
    OVARO_MESSAGE_BODY(OvaroTestPlateResponseMessage);
};

// Registers the test commands once: "test_alarm_notify", "test_channel_notify",
// "test_user" and "test_log" in the first registry, "test_plate" in the second.
void registerTestMessages();
