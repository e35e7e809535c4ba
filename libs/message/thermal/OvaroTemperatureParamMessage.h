#pragma once
// The temperature screening thresholds of the platform: "get_temperature_param"
// reads them, "set_temperature_param" stores them (the lower alarm threshold,
// the normal range, the over-temperature threshold, the alarm interval and
// the abnormal-temperature alarm switch).

#include "OvaroMessage.h"

class OvaroGetTemperatureParamRequestMessage : public OvaroRequestMessage {
public:
    OvaroGetTemperatureParamRequestMessage();
    ~OvaroGetTemperatureParamRequestMessage() override;
};

class OvaroGetTemperatureParamResponseMessage : public OvaroResponseMessage {
public:
    OvaroGetTemperatureParamResponseMessage();
    ~OvaroGetTemperatureParamResponseMessage() override;
};

class OvaroSetTemperatureParamRequestMessage : public OvaroRequestMessage {
public:
    OvaroSetTemperatureParamRequestMessage();
    ~OvaroSetTemperatureParamRequestMessage() override;

    int m_nId = -99999;
    float m_fLowerTemperatureAlarmThreshold = -99999.0f;
    float m_fNormalTemperatureRangeMin = -99999.0f;
    float m_fNormalTemperatureRangeMax = -99999.0f;
    float m_fOverTemperatureAlarmThreshold = -99999.0f;
    int m_nAlarmInterval = -99999;
    int m_nTemperatureAbnormalAlarmEnable = -99999;

    OVARO_MESSAGE_BODY(OvaroSetTemperatureParamRequestMessage);
};

class OvaroSetTemperatureParamResponseMessage : public OvaroResponseMessage {
public:
    OvaroSetTemperatureParamResponseMessage();
    ~OvaroSetTemperatureParamResponseMessage() override;
};
