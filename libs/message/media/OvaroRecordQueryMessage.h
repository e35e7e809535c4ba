#pragma once
// "record_query": the recorded segments of one stream of one channel inside
// a time range, one page at a time.

#include "OvaroMessage.h"
#include "OvaroRecordQuery.h"

#include <vector>

class OvaroRecordQueryRequestMessage : public OvaroRequestMessage, public OvaroPage {
public:
    OvaroRecordQueryRequestMessage();
    ~OvaroRecordQueryRequestMessage() override;

    // The conditions: times, channel, stream, device, precision and the two type lists.
    OvaroRecord QueryInfo;
    OVARO_MESSAGE_BODY(OvaroRecordQueryRequestMessage);
};

class OvaroRecordQueryResponseMessage : public OvaroResponseMessage, public OvaroPage {
public:
    OvaroRecordQueryResponseMessage();
    ~OvaroRecordQueryResponseMessage() override;

    // Appends a copy of the segment.
    void add(OvaroRecord& record);
    // Replaces list with the segments; returns their number.
    int get(std::vector<OvaroRecord>& list);

    std::vector<OvaroRecord> RecordList;
    OVARO_MESSAGE_BODY(OvaroRecordQueryResponseMessage);
};
