#pragma once
#include <string>

// The kinds of unit of the platform, as told by the prefix of their UIDs.
enum TQPNetworkUnitType {
    TQPNetworkUnitType_CU = 1,
    TQPNetworkUnitType_CMU = 2,
    TQPNetworkUnitType_DOZ = 3,
    TQPNetworkUnitType_NRU = 4,
    TQPNetworkUnitType_IAU = 5,
};

class TQPUIDHelper
{
public:
    // 0 with type set; -2 for a UID of fewer than 4 characters, -1 for an
    // unknown prefix (type unchanged then). Case-sensitive.
    static int getUType(const std::string& uid, TQPNetworkUnitType& type);
};
