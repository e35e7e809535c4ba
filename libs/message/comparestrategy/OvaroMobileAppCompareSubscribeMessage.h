#pragma once
// The compare-result subscriptions of mobile applications:
// "add_mobile_app_compare_subscribe" and "del_mobile_app_compare_subscribe".

#include "OvaroMessage.h"

#include <string>
#include <vector>

class OvaroAddMobileAppCompareSubscribeRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddMobileAppCompareSubscribeRequestMessage();
    ~OvaroAddMobileAppCompareSubscribeRequestMessage() override;

    std::string m_strAPPID;
    int m_nAPPType = -99999;
    std::string m_strHostAddress;
    std::string m_strAppServerKey;
    int m_nDataType = -99999;
    std::string m_strTitleName;
    std::vector<int> m_vecSubscribeType;

    OVARO_MESSAGE_BODY(OvaroAddMobileAppCompareSubscribeRequestMessage);
};

class OvaroAddMobileAppCompareSubscribeResponseMessage : public OvaroResponseMessage {
public:
    OvaroAddMobileAppCompareSubscribeResponseMessage();
    ~OvaroAddMobileAppCompareSubscribeResponseMessage() override;
};

class OvaroDelMobileAppCompareSubscribeRequestMessage : public OvaroRequestMessage {
public:
    OvaroDelMobileAppCompareSubscribeRequestMessage();
    ~OvaroDelMobileAppCompareSubscribeRequestMessage() override;

    std::string m_strHostAddress;
    std::string m_strAppServerKey;
    std::string m_strAPPID;
    std::vector<int> m_vecSubscribeType;

    OVARO_MESSAGE_BODY(OvaroDelMobileAppCompareSubscribeRequestMessage);
};

class OvaroDelMobileAppCompareSubscribeResponseMessage : public OvaroResponseMessage {
public:
    OvaroDelMobileAppCompareSubscribeResponseMessage();
    ~OvaroDelMobileAppCompareSubscribeResponseMessage() override;
};
