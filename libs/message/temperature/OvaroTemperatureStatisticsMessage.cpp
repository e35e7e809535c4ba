#include "OvaroTemperatureStatisticsMessage.h"

using namespace ovaro::msg;

OvaroGetTemperatureStatisticsOfGroupsRequestMessage::OvaroGetTemperatureStatisticsOfGroupsRequestMessage() { m_strCmd = "get_temperature_statistics_of_groups"; }
OvaroGetTemperatureStatisticsOfGroupsRequestMessage::~OvaroGetTemperatureStatisticsOfGroupsRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetTemperatureStatisticsOfGroupsRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("UserId", m_nUserId, Req),
        OVARO_KEY("QueryType", m_nQueryType, Req),
        OVARO_KEY("OrderType", m_nOrderType, Req),
        OVARO_KEY("OrgQueryType", m_nOrgQueryType, Req),
        OVARO_KEY("StartTime", m_strStartTime, Req),
        OVARO_KEY("EndTime", m_strEndTime, Req),
        OVARO_KEY("PersonGorupIDList", m_vecPersonGroupID, Req)))

OvaroGetTemperatureStatisticsOfGroupsResponseMessage::OvaroGetTemperatureStatisticsOfGroupsResponseMessage() { m_strCmd = "get_temperature_statistics_of_groups"; }
OvaroGetTemperatureStatisticsOfGroupsResponseMessage::~OvaroGetTemperatureStatisticsOfGroupsResponseMessage() = default;

OvaroGetTemperatureStatisticsOfGroupRequestMessage::OvaroGetTemperatureStatisticsOfGroupRequestMessage() { m_strCmd = "get_temperature_statistics_of_group"; }
OvaroGetTemperatureStatisticsOfGroupRequestMessage::~OvaroGetTemperatureStatisticsOfGroupRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetTemperatureStatisticsOfGroupRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("UserId", m_nUserId, Req),
        OVARO_KEY("QueryType", m_nQueryType, Req),
        OVARO_KEY("OrgQueryType", m_nOrgQueryType, Req),
        OVARO_KEY("StartTime", m_strStartTime, Req),
        OVARO_KEY("EndTime", m_strEndTime, Req),
        OVARO_KEY("PersonGroupID", m_nPersonGroupID, Req)))

OvaroGetTemperatureStatisticsOfGroupResponseMessage::OvaroGetTemperatureStatisticsOfGroupResponseMessage() { m_strCmd = "get_temperature_statistics_of_group"; }
OvaroGetTemperatureStatisticsOfGroupResponseMessage::~OvaroGetTemperatureStatisticsOfGroupResponseMessage() = default;

OvaroGetTempStatisticsDistributionOfGroupsRequestMessage::OvaroGetTempStatisticsDistributionOfGroupsRequestMessage() { m_strCmd = "get_temperature_statistics_distribution_of_groups"; }
OvaroGetTempStatisticsDistributionOfGroupsRequestMessage::~OvaroGetTempStatisticsDistributionOfGroupsRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetTempStatisticsDistributionOfGroupsRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("UserId", m_nUserId, Req),
        OVARO_KEY("QueryType", m_nQueryType, Req),
        OVARO_KEY("OrderType", m_nOrderType, Req),
        OVARO_KEY("OrgQueryType", m_nOrgQueryType, Req),
        OVARO_KEY("DistributionType", m_nDistributionType, Req),
        OVARO_KEY("StartTime", m_strStartTime, Req),
        OVARO_KEY("EndTime", m_strEndTime, Req),
        OVARO_KEY("PersonGorupIDList", m_vecPersonGroupID, Req)))

OvaroGetTempStatisticsDistributionOfGroupsResponseMessage::OvaroGetTempStatisticsDistributionOfGroupsResponseMessage() { m_strCmd = "get_temperature_statistics_distribution_of_groups"; }
OvaroGetTempStatisticsDistributionOfGroupsResponseMessage::~OvaroGetTempStatisticsDistributionOfGroupsResponseMessage() = default;

OvaroGetTemperatureStatisticsOfPersonsRequestMessage::OvaroGetTemperatureStatisticsOfPersonsRequestMessage() { m_strCmd = "get_temperature_statistics_of_persons"; }
OvaroGetTemperatureStatisticsOfPersonsRequestMessage::~OvaroGetTemperatureStatisticsOfPersonsRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetTemperatureStatisticsOfPersonsRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("Page", m_nPage, Req),
        OVARO_KEY("PageSize", m_nPageSize, Req),
        OVARO_KEY("UserId", m_nUserId, Req),
        OVARO_KEY("QueryType", m_nQueryType, Req),
        OVARO_KEY("OrderType", m_nOrderType, Req),
        OVARO_KEY("StartTime", m_strStartTime, Req),
        OVARO_KEY("EndTime", m_strEndTime, Req),
        OVARO_KEY("PersonGroupId", m_nPersonGroupId, Req)))

OvaroGetTemperatureStatisticsOfPersonsResponseMessage::OvaroGetTemperatureStatisticsOfPersonsResponseMessage() { m_strCmd = "get_temperature_statistics_of_persons"; }
OvaroGetTemperatureStatisticsOfPersonsResponseMessage::~OvaroGetTemperatureStatisticsOfPersonsResponseMessage() = default;

OvaroGetTemperatureStatisticsOfPersonRequestMessage::OvaroGetTemperatureStatisticsOfPersonRequestMessage() { m_strCmd = "get_temperature_statistics_of_person"; }
OvaroGetTemperatureStatisticsOfPersonRequestMessage::~OvaroGetTemperatureStatisticsOfPersonRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroGetTemperatureStatisticsOfPersonRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("PersonId", m_nPersonId, Req),
        OVARO_KEY("QueryType", m_nQueryType, Req),
        OVARO_KEY("StartTime", m_strStartTime, Req),
        OVARO_KEY("EndTime", m_strEndTime, Req)))

OvaroGetTemperatureStatisticsOfPersonResponseMessage::OvaroGetTemperatureStatisticsOfPersonResponseMessage() { m_strCmd = "get_temperature_statistics_of_person"; }
OvaroGetTemperatureStatisticsOfPersonResponseMessage::~OvaroGetTemperatureStatisticsOfPersonResponseMessage() = default;
