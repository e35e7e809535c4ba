#include "OvaroRecordQueryMessage.h"
#include "MediaMessageFields.h"

using namespace ovaro::msg;
using ovaro::media::Replace;

namespace {

// Looked up in the order of the query, written with "Precision" before the lists.
OVARO_DEFINE_RECORD_SCHEMA(queryConditionSchema, OvaroRecord,
    MEDIA_KEY("DMID", DMID, Req, 1),
    MEDIA_KEY("ChannelUID", ChannelUID, Req, 2),
    MEDIA_KEY("StreamID", StreamID, Req, 3),
    MEDIA_KEY("BeginTime", BeginTime, Req, 4),
    MEDIA_KEY("EndTime", EndTime, Req, 5),
    MEDIA_KEY("RecordTypeList", RecordTypeList, Req | Replace, 7),
    MEDIA_KEY("AlarmTypeList", AlarmTypeList, Req | Replace, 8),
    MEDIA_KEY("Precision", Precision, Req, 6))

// A segment's keys go out sorted by their bytes, as the servers write them.
OVARO_DEFINE_RECORD_SCHEMA(segmentSchema, OvaroRecord,
    MEDIA_KEY("BeginTime", BeginTime, Req, 2),
    MEDIA_KEY("EndTime", EndTime, Req, 4),
    MEDIA_KEY("FileSize", FileSize, Req, 5),
    MEDIA_KEY("RecordType", RecordType, Req, 6),
    MEDIA_KEY("AlarmType", AlarmType, Req, 1),
    MEDIA_KEY("ChannelUID", ChannelUID, Req, 3),
    MEDIA_KEY("StreamID", StreamID, Req, 7))

} // namespace

OvaroRecordQueryRequestMessage::OvaroRecordQueryRequestMessage()
{
    m_strCmd = "record_query";
}

OvaroRecordQueryRequestMessage::~OvaroRecordQueryRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroRecordQueryRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        OVARO_RECORD("QueryInfo", QueryInfo, queryConditionSchema(), Req),
        OVARO_OBJECT("PageInfo", Req,
            MEDIA_KEY("Page", m_nPage, Req),
            MEDIA_KEY("PageSize", m_nPageSize, Req))))

OvaroRecordQueryResponseMessage::OvaroRecordQueryResponseMessage()
{
    m_strCmd = "record_query";
}

OvaroRecordQueryResponseMessage::~OvaroRecordQueryResponseMessage() = default;

void OvaroRecordQueryResponseMessage::add(OvaroRecord& record)
{
    RecordList.push_back(record);
}

int OvaroRecordQueryResponseMessage::get(std::vector<OvaroRecord>& list)
{
    if (&list != &RecordList)
        list = RecordList;
    return static_cast<int>(RecordList.size());
}

// The page figures are stored even when the segment list then fails.
OVARO_DEFINE_BODY(OvaroRecordQueryResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        MEDIA_ATOMIC_OBJECT("PageInfo", Req,
            MEDIA_KEY("Page", m_nPage, Req),
            MEDIA_KEY("Pages", m_nPages, Req),
            MEDIA_KEY("PageSize", m_nPageSize, Req),
            MEDIA_KEY("SelfSize", m_nSelfSize, Req),
            MEDIA_KEY("TotalSize", m_nTotalSize, Req)),
        OVARO_RECORDS("RecordList", RecordList, segmentSchema(), Req)))
