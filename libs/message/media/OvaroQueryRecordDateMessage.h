#pragma once
// The record calendar: "record_query_date" (the days of a month with
// recordings) and "record_querychannel_bydate" (the channels with recordings
// on a day).

#include "OvaroMessage.h"

#include <vector>

class OvaroQueryRecordDateRequestMessage : public OvaroRequestMessage {
public:
    OvaroQueryRecordDateRequestMessage();
    ~OvaroQueryRecordDateRequestMessage() override;

    int DMID = -99999;
    std::string ChannelUID;
    int StreamID = -99999;
    int Year = -99999;
    int Month = -99999;
    std::vector<int> RecordTypeList;
    std::vector<int> AlarmTypeList;
    OVARO_MESSAGE_BODY(OvaroQueryRecordDateRequestMessage);
};

class OvaroQueryRecordDateResponseMessage : public OvaroResponseMessage {
public:
    OvaroQueryRecordDateResponseMessage();
    ~OvaroQueryRecordDateResponseMessage() override;

    void add(std::string& date);
    // Replaces list with the days; returns their number.
    int get(std::vector<std::string>& list);

    std::string ChannelUID;
    std::vector<std::string> DateList; // "yyyy-MM-dd"
    OVARO_MESSAGE_BODY(OvaroQueryRecordDateResponseMessage);
};

class OvaroQueryRecordChannelByDateRequestMessage : public OvaroRequestMessage {
public:
    OvaroQueryRecordChannelByDateRequestMessage();
    ~OvaroQueryRecordChannelByDateRequestMessage() override;

    std::string UID;
    std::string Date; // "yyyy-MM-dd"
    int DMID = -99999;
    OVARO_MESSAGE_BODY(OvaroQueryRecordChannelByDateRequestMessage);
};

class OvaroQueryRecordChannelByDateResponseMessage : public OvaroResponseMessage {
public:
    OvaroQueryRecordChannelByDateResponseMessage();
    ~OvaroQueryRecordChannelByDateResponseMessage() override;

    void add(int channel);
    // Replaces list with the channel numbers; returns their number.
    int get(std::vector<int>& list);

    std::string UID;
    std::vector<int> ChannelList;
    OVARO_MESSAGE_BODY(OvaroQueryRecordChannelByDateResponseMessage);
};
