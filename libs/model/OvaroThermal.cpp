#include "OvaroThermal.h"

void OvaroGetThermalHistoryAreaTemperatureResponse::add(const ST_MsgGetThermalHistAreaTemp& sample)
{
    if (temperature_list)
        temperature_list->push_back(sample);
}

void OvaroGetThermalHistoryAreaTemperatureResponse::add(const std::vector<ST_MsgGetThermalHistAreaTemp>& samples)
{
    if (temperature_list && temperature_list != &samples)
        *temperature_list = samples;
}
