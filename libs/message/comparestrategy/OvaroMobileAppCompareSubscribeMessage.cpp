#include "OvaroMobileAppCompareSubscribeMessage.h"

using namespace ovaro::msg;

OvaroAddMobileAppCompareSubscribeRequestMessage::OvaroAddMobileAppCompareSubscribeRequestMessage()
{
    m_strCmd = "add_mobile_app_compare_subscribe";
}
OvaroAddMobileAppCompareSubscribeRequestMessage::~OvaroAddMobileAppCompareSubscribeRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroAddMobileAppCompareSubscribeRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("APPID", m_strAPPID, Req),
        OVARO_KEY("APPType", m_nAPPType, Req),
        OVARO_KEY("HostAddress", m_strHostAddress, Req),
        OVARO_KEY("AppServerKey", m_strAppServerKey, Req),
        OVARO_KEY("DataType", m_nDataType, Req),
        OVARO_KEY("TitleName", m_strTitleName, Req),
        OVARO_KEY("SubscribeTypeList", m_vecSubscribeType, Req)))

OvaroAddMobileAppCompareSubscribeResponseMessage::OvaroAddMobileAppCompareSubscribeResponseMessage()
{
    m_strCmd = "add_mobile_app_compare_subscribe";
}
OvaroAddMobileAppCompareSubscribeResponseMessage::~OvaroAddMobileAppCompareSubscribeResponseMessage() = default;

OvaroDelMobileAppCompareSubscribeRequestMessage::OvaroDelMobileAppCompareSubscribeRequestMessage()
{
    m_strCmd = "del_mobile_app_compare_subscribe";
}
OvaroDelMobileAppCompareSubscribeRequestMessage::~OvaroDelMobileAppCompareSubscribeRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroDelMobileAppCompareSubscribeRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("HostAddress", m_strHostAddress, Req),
        OVARO_KEY("AppServerKey", m_strAppServerKey, Req),
        OVARO_KEY("APPID", m_strAPPID, Req),
        OVARO_KEY("SubscribeTypeList", m_vecSubscribeType, Req)))

OvaroDelMobileAppCompareSubscribeResponseMessage::OvaroDelMobileAppCompareSubscribeResponseMessage()
{
    m_strCmd = "del_mobile_app_compare_subscribe";
}
OvaroDelMobileAppCompareSubscribeResponseMessage::~OvaroDelMobileAppCompareSubscribeResponseMessage() = default;
