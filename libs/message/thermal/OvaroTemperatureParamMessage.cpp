#include "OvaroTemperatureParamMessage.h"

using namespace ovaro::msg;

OvaroGetTemperatureParamRequestMessage::OvaroGetTemperatureParamRequestMessage() { m_strCmd = "get_temperature_param"; }
OvaroGetTemperatureParamRequestMessage::~OvaroGetTemperatureParamRequestMessage() = default;

OvaroGetTemperatureParamResponseMessage::OvaroGetTemperatureParamResponseMessage()
{
    m_strCmd = "get_temperature_param";
}
OvaroGetTemperatureParamResponseMessage::~OvaroGetTemperatureParamResponseMessage() = default;

OvaroSetTemperatureParamRequestMessage::OvaroSetTemperatureParamRequestMessage() { m_strCmd = "set_temperature_param"; }
OvaroSetTemperatureParamRequestMessage::~OvaroSetTemperatureParamRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroSetTemperatureParamRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("Id", m_nId, Req),
        OVARO_KEY("LowerTemperatureAlarmThreshold", m_fLowerTemperatureAlarmThreshold, Req),
        OVARO_KEY("NormalTemperatureRangeMin", m_fNormalTemperatureRangeMin, Req),
        OVARO_KEY("NormalTemperatureRangeMax", m_fNormalTemperatureRangeMax, Req),
        OVARO_KEY("OverTemperatureAlarmThreshold", m_fOverTemperatureAlarmThreshold, Req),
        OVARO_KEY("AlarmInterval", m_nAlarmInterval, Req),
        OVARO_KEY("TemperatureAbnormalAlarmEnable", m_nTemperatureAbnormalAlarmEnable, Req)))

OvaroSetTemperatureParamResponseMessage::OvaroSetTemperatureParamResponseMessage()
{
    m_strCmd = "set_temperature_param";
}
OvaroSetTemperatureParamResponseMessage::~OvaroSetTemperatureParamResponseMessage() = default;
