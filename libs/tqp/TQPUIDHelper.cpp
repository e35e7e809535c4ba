#include "TQPUIDHelper.h"

int TQPUIDHelper::getUType(const std::string& uid, TQPNetworkUnitType& type)
{
    if (uid.size() < 4)
        return -2;
    static const struct {
        const char* prefix;
        TQPNetworkUnitType type;
    } prefixes[] = {
        {"CU", TQPNetworkUnitType_CU},   {"CMU", TQPNetworkUnitType_CMU}, {"DOZ", TQPNetworkUnitType_DOZ},
        {"NRU", TQPNetworkUnitType_NRU}, {"IAU", TQPNetworkUnitType_IAU},
    };
    for (const auto& p : prefixes) {
        if (uid.compare(0, std::char_traits<char>::length(p.prefix), p.prefix) == 0) {
            type = p.type;
            return 0;
        }
    }
    return -1;
}
