// The temperature screening thresholds: "get_temperature_param" and
// "set_temperature_param".
#include "../NeighbourTestSupport.h"
#include "OvaroTemperatureParamMessage.h"

using namespace neighbour_test;

TEST(ThermalMessages, GoldenWireTexts)
{
    expectGolden({
        {"get", [] { return std::make_unique<OvaroGetTemperatureParamRequestMessage>(); },
         request("get_temperature_param", "")},
        {"set unset", [] { return std::make_unique<OvaroSetTemperatureParamRequestMessage>(); },
         request("set_temperature_param",
                 R"({"Id":-99999,"LowerTemperatureAlarmThreshold":-99999,"NormalTemperatureRangeMin":-99999,)"
                 R"("NormalTemperatureRangeMax":-99999,"OverTemperatureAlarmThreshold":-99999,)"
                 R"("AlarmInterval":-99999,"TemperatureAbnormalAlarmEnable":-99999})")},
        {"set",
         [] {
             return filled<OvaroSetTemperatureParamRequestMessage>([](auto& m) {
                 m.m_nId = 1;
                 m.m_fLowerTemperatureAlarmThreshold = 35.5f;
                 m.m_fNormalTemperatureRangeMin = 36.0f;
                 m.m_fNormalTemperatureRangeMax = 37.25f;
                 m.m_fOverTemperatureAlarmThreshold = 37.5f;
                 m.m_nAlarmInterval = 30;
                 m.m_nTemperatureAbnormalAlarmEnable = 1;
             });
         },
         request("set_temperature_param",
                 R"({"Id":1,"LowerTemperatureAlarmThreshold":35.5,"NormalTemperatureRangeMin":36,)"
                 R"("NormalTemperatureRangeMax":37.25,"OverTemperatureAlarmThreshold":37.5,"AlarmInterval":30,)"
                 R"("TemperatureAbnormalAlarmEnable":1})")},
    });
}

TEST(ThermalMessages, MissingAndWrongKeys)
{
    expectMissing({
        {request("set_temperature_param", ""), "Data"},
        {request("set_temperature_param", R"({"Id":1,"LowerTemperatureAlarmThreshold":35,)"
                                          R"("NormalTemperatureRangeMin":36,"NormalTemperatureRangeMax":37,)"
                                          R"("OverTemperatureAlarmThreshold":37.5,"AlarmInterval":30})"),
         "TemperatureAbnormalAlarmEnable"},
    });
    expectRefused({
        request("set_temperature_param", R"({"Id":1,"LowerTemperatureAlarmThreshold":"warm"})"),
        request("set_temperature_param", R"({"Id":[1]})"),
        request("set_temperature_param", "[]"),
    });
}

TEST(ThermalMessages, RegistryBuildsEachCommand)
{
    expectRegistered({
        {"get_temperature_param", "OvaroGetTemperatureParamRequestMessage", "OvaroGetTemperatureParamResponseMessage"},
        {"set_temperature_param", "OvaroSetTemperatureParamRequestMessage", "OvaroSetTemperatureParamResponseMessage"},
    });
}
