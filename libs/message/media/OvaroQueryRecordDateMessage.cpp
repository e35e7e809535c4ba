#include "OvaroQueryRecordDateMessage.h"
#include "MediaMessageFields.h"

using namespace ovaro::msg;
using ovaro::media::keys;

OvaroQueryRecordDateRequestMessage::OvaroQueryRecordDateRequestMessage()
{
    m_strCmd = "record_query_date";
}

OvaroQueryRecordDateRequestMessage::~OvaroQueryRecordDateRequestMessage() = default;

// The five scalars are checked before any is stored; a missing list then
// leaves them stored.
OVARO_DEFINE_BODY(OvaroQueryRecordDateRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        MEDIA_CHECKED_OBJECT("QueryInfo", Req, keys({"DMID", "ChannelUID", "StreamID", "Year", "Month"}),
            MEDIA_KEY("DMID", DMID, Req),
            MEDIA_KEY("ChannelUID", ChannelUID, Req),
            MEDIA_KEY("StreamID", StreamID, Req),
            MEDIA_KEY("Year", Year, Req),
            MEDIA_KEY("Month", Month, Req),
            MEDIA_KEY("RecordTypeList", RecordTypeList, Req),
            MEDIA_KEY("AlarmTypeList", AlarmTypeList, Req))))

OvaroQueryRecordDateResponseMessage::OvaroQueryRecordDateResponseMessage()
{
    m_strCmd = "record_query_date";
}

OvaroQueryRecordDateResponseMessage::~OvaroQueryRecordDateResponseMessage() = default;

void OvaroQueryRecordDateResponseMessage::add(std::string& date)
{
    DateList.push_back(date);
}

int OvaroQueryRecordDateResponseMessage::get(std::vector<std::string>& list)
{
    if (&list != &DateList)
        list = DateList;
    return static_cast<int>(DateList.size());
}

OVARO_DEFINE_BODY(OvaroQueryRecordDateResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        MEDIA_KEY("ChannelUID", ChannelUID, Req),
        MEDIA_KEY("DateList", DateList, Req)))

OvaroQueryRecordChannelByDateRequestMessage::OvaroQueryRecordChannelByDateRequestMessage()
{
    m_strCmd = "record_querychannel_bydate";
}

OvaroQueryRecordChannelByDateRequestMessage::~OvaroQueryRecordChannelByDateRequestMessage() = default;

OVARO_DEFINE_BODY(OvaroQueryRecordChannelByDateRequestMessage, OvaroRequestMessage,
    MEDIA_ATOMIC_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req,
            MEDIA_KEY("UID", UID, Req),
            MEDIA_KEY("Date", Date, Req),
            MEDIA_KEY("DMID", DMID, Req))))

OvaroQueryRecordChannelByDateResponseMessage::OvaroQueryRecordChannelByDateResponseMessage()
{
    m_strCmd = "record_querychannel_bydate";
}

OvaroQueryRecordChannelByDateResponseMessage::~OvaroQueryRecordChannelByDateResponseMessage() = default;

void OvaroQueryRecordChannelByDateResponseMessage::add(int channel)
{
    ChannelList.push_back(channel);
}

int OvaroQueryRecordChannelByDateResponseMessage::get(std::vector<int>& list)
{
    if (&list != &ChannelList)
        list = ChannelList;
    return static_cast<int>(ChannelList.size());
}

OVARO_DEFINE_BODY(OvaroQueryRecordChannelByDateResponseMessage, OvaroResponseMessage,
    MEDIA_ATOMIC_DATA(Req,
        MEDIA_KEY("UID", UID, Req),
        MEDIA_KEY("ChannelList", ChannelList, Req)))
