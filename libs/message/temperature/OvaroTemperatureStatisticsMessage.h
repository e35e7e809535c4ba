#pragma once
// Temperature statistics: of several person groups, of one group, their
// distribution over several groups, of the persons of a group (page by page)
// and of one person.

#include "OvaroMessage.h"

#include <string>
#include <vector>

class OvaroGetTemperatureStatisticsOfGroupsRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetTemperatureStatisticsOfGroupsRequestMessage();
    ~OvaroGetTemperatureStatisticsOfGroupsRequestMessage() override;

    int m_nUserId = -99999;
    int m_nQueryType = -99999;
    int m_nOrderType = -99999;
    int m_nOrgQueryType = -99999;
    std::string m_strStartTime;
    std::string m_strEndTime;
    std::vector<int> m_vecPersonGroupID;

    OVARO_MESSAGE_BODY(OvaroGetTemperatureStatisticsOfGroupsRequestMessage);
};

class OvaroGetTemperatureStatisticsOfGroupsResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetTemperatureStatisticsOfGroupsResponseMessage();
    ~OvaroGetTemperatureStatisticsOfGroupsResponseMessage() override;
};

class OvaroGetTemperatureStatisticsOfGroupRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetTemperatureStatisticsOfGroupRequestMessage();
    ~OvaroGetTemperatureStatisticsOfGroupRequestMessage() override;

    int m_nUserId = -99999;
    int m_nQueryType = -99999;
    int m_nOrgQueryType = -99999;
    std::string m_strStartTime;
    std::string m_strEndTime;
    int m_nPersonGroupID = -99999;

    OVARO_MESSAGE_BODY(OvaroGetTemperatureStatisticsOfGroupRequestMessage);
};

class OvaroGetTemperatureStatisticsOfGroupResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetTemperatureStatisticsOfGroupResponseMessage();
    ~OvaroGetTemperatureStatisticsOfGroupResponseMessage() override;
};

class OvaroGetTempStatisticsDistributionOfGroupsRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetTempStatisticsDistributionOfGroupsRequestMessage();
    ~OvaroGetTempStatisticsDistributionOfGroupsRequestMessage() override;

    int m_nUserId = -99999;
    int m_nQueryType = -99999;
    int m_nOrderType = -99999;
    int m_nOrgQueryType = -99999;
    int m_nDistributionType = -99999;
    std::string m_strStartTime;
    std::string m_strEndTime;
    std::vector<int> m_vecPersonGroupID;

    OVARO_MESSAGE_BODY(OvaroGetTempStatisticsDistributionOfGroupsRequestMessage);
};

class OvaroGetTempStatisticsDistributionOfGroupsResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetTempStatisticsDistributionOfGroupsResponseMessage();
    ~OvaroGetTempStatisticsDistributionOfGroupsResponseMessage() override;
};

class OvaroGetTemperatureStatisticsOfPersonsRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetTemperatureStatisticsOfPersonsRequestMessage();
    ~OvaroGetTemperatureStatisticsOfPersonsRequestMessage() override;

    int m_nPage = -99999;
    int m_nPageSize = -99999;
    int m_nUserId = -99999;
    int m_nQueryType = -99999;
    int m_nOrderType = -99999;
    std::string m_strStartTime;
    std::string m_strEndTime;
    int m_nPersonGroupId = -99999;

    OVARO_MESSAGE_BODY(OvaroGetTemperatureStatisticsOfPersonsRequestMessage);
};

class OvaroGetTemperatureStatisticsOfPersonsResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetTemperatureStatisticsOfPersonsResponseMessage();
    ~OvaroGetTemperatureStatisticsOfPersonsResponseMessage() override;
};

class OvaroGetTemperatureStatisticsOfPersonRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetTemperatureStatisticsOfPersonRequestMessage();
    ~OvaroGetTemperatureStatisticsOfPersonRequestMessage() override;

    int m_nPersonId = -99999;
    int m_nQueryType = -99999;
    std::string m_strStartTime;
    std::string m_strEndTime;

    OVARO_MESSAGE_BODY(OvaroGetTemperatureStatisticsOfPersonRequestMessage);
};

class OvaroGetTemperatureStatisticsOfPersonResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetTemperatureStatisticsOfPersonResponseMessage();
    ~OvaroGetTemperatureStatisticsOfPersonResponseMessage() override;
};
