#pragma once
// The record of the record queries: one recorded segment, and also the
// conditions of a query (each side uses its own subset of the members).

#include <string>
#include <vector>

struct OvaroRecord {
    std::string BeginTime;
    std::string EndTime;
    // 64-bit: a segment of a few hours of high-rate video passes 2 GiB.
    long long FileSize = -99999;
    std::vector<int> RecordTypeList;
    std::vector<int> AlarmTypeList;
    int RecordType = -99999;
    int AlarmType = -99999;
    std::string ChannelUID;
    int StreamID = -99999;
    int DMID = -99999;
    int Precision = -99999;
};
