// "record_query", "record_query_date" and "record_querychannel_bydate".
#include "MediaTestSupport.h"
#include "OvaroQueryRecordDateMessage.h"
#include "OvaroRecordQueryMessage.h"

using namespace media_test;

namespace {

const char* const kPageInfo = R"("PageInfo":{"Page":1,"Pages":2,"PageSize":100,"SelfSize":2,"TotalSize":102})";

std::string segment(const std::string& begin, long long size)
{
    return R"({"AlarmType":0,"BeginTime":")" + begin + R"(","ChannelUID":"ch-1","EndTime":"2024-05-01 09:00:00",)"
           R"("FileSize":)" + std::to_string(size) + R"(,"RecordType":1,"StreamID":1})";
}

std::string segmentsReply(const std::string& records)
{
    return reply("record_query", 0, std::string("{") + kPageInfo + R"(,"RecordList":[)" + records + "]}");
}

OvaroRecord makeSegment(const std::string& begin, long long size)
{
    OvaroRecord r;
    r.BeginTime = begin;
    r.EndTime = "2024-05-01 09:00:00";
    r.FileSize = size;
    r.RecordType = 1;
    r.AlarmType = 0;
    r.ChannelUID = "ch-1";
    r.StreamID = 1;
    return r;
}

} // namespace

TEST(RecordQueryMessages, GoldenWireTexts)
{
    std::vector<Golden> cases = {
        {"request unset", [] { OvaroRecordQueryRequestMessage m; return wire(m); },
         request("record_query", R"({"QueryInfo":{"DMID":-99999,"ChannelUID":"","StreamID":-99999,"BeginTime":"",)"
                                 R"("EndTime":"","Precision":-99999,"RecordTypeList":[],"AlarmTypeList":[]},)"
                                 R"("PageInfo":{"Page":-99999,"PageSize":-99999}})")},
        {"request of the time line",
         [] {
             OvaroRecordQueryRequestMessage m;
             m.QueryInfo.DMID = 12;
             m.QueryInfo.ChannelUID = "ch-1";
             m.QueryInfo.StreamID = 1;
             m.QueryInfo.BeginTime = "2024-05-01 00:00:00";
             m.QueryInfo.EndTime = "2024-05-01 23:59:59";
             m.QueryInfo.Precision = 295;
             m.QueryInfo.RecordTypeList = {0};
             m.QueryInfo.AlarmTypeList = {0};
             m.QueryInfo.FileSize = 5; // not part of a query
             m.m_nPage = 1;
             m.m_nPageSize = 500;
             m.m_nTotalSize = 9; // not part of a request
             return wire(m);
         },
         request("record_query", R"({"QueryInfo":{"DMID":12,"ChannelUID":"ch-1","StreamID":1,)"
                                 R"("BeginTime":"2024-05-01 00:00:00","EndTime":"2024-05-01 23:59:59","Precision":295,)"
                                 R"("RecordTypeList":[0],"AlarmTypeList":[0]},"PageInfo":{"Page":1,"PageSize":500}})")},
        {"reply unset", [] { OvaroRecordQueryResponseMessage m; return wire(m); },
         reply("record_query", 0, R"({"PageInfo":{"Page":-99999,"Pages":-99999,"PageSize":-99999,)"
                                  R"("SelfSize":-99999,"TotalSize":-99999},"RecordList":[]})")},
        {"reply: segment keys in byte order, 64-bit size",
         [] {
             OvaroRecordQueryResponseMessage m;
             m.m_nPage = 1;
             m.m_nPages = 2;
             m.m_nPageSize = 100;
             m.m_nSelfSize = 2;
             m.m_nTotalSize = 102;
             OvaroRecord a = makeSegment("2024-05-01 08:00:00", 1048576);
             OvaroRecord b = makeSegment("2024-05-01 08:30:00", 3221225472LL);
             b.DMID = 4; // not part of a segment
             b.RecordTypeList = {1};
             m.add(a);
             m.add(b);
             return wire(m);
         },
         segmentsReply(segment("2024-05-01 08:00:00", 1048576) + "," + segment("2024-05-01 08:30:00", 3221225472LL))},
    };
    expectGolden(cases);

    OvaroRecordQueryRequestMessage requestBack;
    ASSERT_EQ(0, read(cases[1].text, requestBack));
    EXPECT_EQ(cases[1].text, wire(requestBack));

    OvaroRecordQueryResponseMessage replyBack;
    ASSERT_EQ(0, read(cases[3].text, replyBack));
    EXPECT_EQ(cases[3].text, wire(replyBack));
    ASSERT_EQ(2u, replyBack.RecordList.size());
    EXPECT_EQ(3221225472LL, replyBack.RecordList[1].FileSize);
    for (const OvaroRecord& r : replyBack.RecordList) {
        EXPECT_EQ(-99999, r.DMID);
        EXPECT_EQ(-99999, r.Precision);
        EXPECT_TRUE(r.RecordTypeList.empty());
    }
}

TEST(RecordQueryMessages, RequestListsAreReplacedAndReplySegmentsAppended)
{
    OvaroRecordQueryRequestMessage requestMessage;
    requestMessage.QueryInfo.RecordTypeList = {5};
    requestMessage.QueryInfo.AlarmTypeList = {6, 7};
    ASSERT_EQ(0, read(request("record_query", R"({"QueryInfo":{"DMID":1,"ChannelUID":"c","StreamID":1,)"
                                              R"("BeginTime":"b","EndTime":"e","RecordTypeList":[1,"2"],)"
                                              R"("AlarmTypeList":[],"Precision":3},"PageInfo":{"Page":1,"PageSize":2}})"),
                      requestMessage));
    EXPECT_EQ((std::vector<int>{1, 2}), requestMessage.QueryInfo.RecordTypeList);
    EXPECT_TRUE(requestMessage.QueryInfo.AlarmTypeList.empty());

    OvaroRecordQueryResponseMessage replyMessage;
    OvaroRecord held = makeSegment("held", 1);
    replyMessage.add(held);
    ASSERT_EQ(0, read(segmentsReply(segment("new", 2)), replyMessage));
    std::vector<OvaroRecord> out(3);
    EXPECT_EQ(2, replyMessage.get(out));
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ("held", out[0].BeginTime);
    EXPECT_EQ("new", out[1].BeginTime);
    EXPECT_EQ(2, replyMessage.get(replyMessage.RecordList));
    EXPECT_EQ(2u, replyMessage.RecordList.size());

    OvaroRecordQueryResponseMessage empty;
    ASSERT_EQ(0, read(segmentsReply(""), empty));
    EXPECT_EQ(0, empty.get(out));
    EXPECT_TRUE(out.empty());
}

TEST(RecordQueryMessages, MissingKeys)
{
    const std::string query = R"("QueryInfo":{"DMID":1,"ChannelUID":"c","StreamID":1,"BeginTime":"b",)"
                              R"("EndTime":"e","RecordTypeList":[1],"AlarmTypeList":[],"Precision":3})";
    struct RequestCase {
        std::string data;
        const char* key;
    } requests[] = {
        {"", "Data"},
        {R"({"PageInfo":{"Page":1,"PageSize":2}})", "QueryInfo"},
        {"{" + query + "}", "PageInfo"},
        {"{" + query + R"(,"PageInfo":{"Page":1}})", "PageSize"},
        {R"({"QueryInfo":{"DMID":1,"ChannelUID":"c","StreamID":1,"BeginTime":"b","EndTime":"e",)"
         R"("RecordTypeList":[1],"AlarmTypeList":[]},"PageInfo":{"Page":1,"PageSize":2}})",
         "Precision"},
    };
    for (const RequestCase& c : requests) {
        OvaroRecordQueryRequestMessage m;
        expectMissing(request("record_query", c.data), m, c.key);
        EXPECT_EQ(-99999, m.QueryInfo.DMID);
        EXPECT_TRUE(m.QueryInfo.RecordTypeList.empty());
        EXPECT_EQ(-99999, m.m_nPage);
    }

    {
        // Without "RecordList" the page figures are kept.
        OvaroRecordQueryResponseMessage m;
        expectMissing(reply("record_query", 0, std::string("{") + kPageInfo + "}"), m, "RecordList");
        EXPECT_EQ(102, m.m_nTotalSize);
    }
    {
        OvaroRecordQueryResponseMessage m;
        expectMissing(reply("record_query", 0, R"({"RecordList":[]})"), m, "PageInfo");
        EXPECT_EQ(-99999, m.m_nPage);
    }
    {
        // Page figures and segment keys are required too, rather than read blindly.
        OvaroRecordQueryResponseMessage m;
        expectMissing(reply("record_query", 0, R"({"PageInfo":{"Page":1,"Pages":1,"PageSize":1,"SelfSize":1},)"
                                               R"("RecordList":[]})"),
                      m, "TotalSize");
        EXPECT_EQ(-99999, m.m_nPage);
    }
    {
        std::string second = segment("second", 2);
        second.replace(second.find(R"("RecordType":1,)"), 15, "");
        OvaroRecordQueryResponseMessage m;
        expectMissing(segmentsReply(segment("first", 1) + "," + second), m, "RecordType");
        ASSERT_EQ(1u, m.RecordList.size());
        EXPECT_EQ("first", m.RecordList[0].BeginTime);
    }
}

TEST(RecordQueryMessages, WrongTypesAreRefused)
{
    const std::string cases[] = {
        reply("record_query", 0, R"({"PageInfo":[],"RecordList":[]})"),
        reply("record_query", 0, std::string("{") + kPageInfo + R"(,"RecordList":{}})"),
        segmentsReply("1"),
        segmentsReply(segment("x", 1).replace(segment("x", 1).find(R"("StreamID":1)"), 12, R"("StreamID":"one")")),
        request("record_query", R"({"QueryInfo":{"DMID":1,"ChannelUID":"c","StreamID":1,"BeginTime":"b",)"
                                R"("EndTime":"e","RecordTypeList":[1,[2]],"AlarmTypeList":[],"Precision":3},)"
                                R"("PageInfo":{"Page":1,"PageSize":2}})"),
    };
    for (const std::string& text : cases) {
        OvaroMessage* built = nullptr;
        EXPECT_EQ(-1104, OvaroMessage::toObject(text, built)) << text;
        delete built;
    }
}

TEST(RecordCalendarMessages, GoldenWireTexts)
{
    std::vector<Golden> cases = {
        {"date request unset", [] { OvaroQueryRecordDateRequestMessage m; return wire(m); },
         request("record_query_date", R"({"QueryInfo":{"DMID":-99999,"ChannelUID":"","StreamID":-99999,)"
                                      R"("Year":-99999,"Month":-99999,"RecordTypeList":[],"AlarmTypeList":[]}})")},
        {"date request",
         [] {
             OvaroQueryRecordDateRequestMessage m;
             m.DMID = 3;
             m.ChannelUID = "ch-1";
             m.StreamID = 1;
             m.Year = 2024;
             m.Month = 2;
             m.RecordTypeList = {0};
             return wire(m);
         },
         request("record_query_date", R"({"QueryInfo":{"DMID":3,"ChannelUID":"ch-1","StreamID":1,"Year":2024,)"
                                      R"("Month":2,"RecordTypeList":[0],"AlarmTypeList":[]}})")},
        {"date reply",
         [] {
             OvaroQueryRecordDateResponseMessage m;
             m.ChannelUID = "ch-1";
             std::string day = "2024-02-29";
             m.add(day);
             return wire(m);
         },
         reply("record_query_date", 0, R"({"ChannelUID":"ch-1","DateList":["2024-02-29"]})")},
        {"channel request unset", [] { OvaroQueryRecordChannelByDateRequestMessage m; return wire(m); },
         request("record_querychannel_bydate", R"({"QueryInfo":{"UID":"","Date":"","DMID":-99999}})")},
        {"channel reply",
         [] {
             OvaroQueryRecordChannelByDateResponseMessage m;
             m.UID = "dev-1";
             m.add(1);
             m.add(16);
             return wire(m);
         },
         reply("record_querychannel_bydate", 0, R"({"UID":"dev-1","ChannelList":[1,16]})")},
        {"channel reply unset", [] { OvaroQueryRecordChannelByDateResponseMessage m; return wire(m); },
         reply("record_querychannel_bydate", 0, R"({"UID":"","ChannelList":[]})")},
    };
    expectGolden(cases);

    OvaroQueryRecordDateRequestMessage dateBack;
    ASSERT_EQ(0, read(cases[1].text, dateBack));
    EXPECT_EQ(cases[1].text, wire(dateBack));
    OvaroQueryRecordChannelByDateResponseMessage channelBack;
    ASSERT_EQ(0, read(cases[4].text, channelBack));
    EXPECT_EQ(cases[4].text, wire(channelBack));
}

TEST(RecordCalendarMessages, ListsAppendAndGetCopies)
{
    OvaroQueryRecordDateResponseMessage dates;
    std::string held = "2024-01-31";
    dates.add(held);
    ASSERT_EQ(0, read(reply("record_query_date", 0, R"({"ChannelUID":"c","DateList":["2024-02-01","2024-02-03"]})"),
                      dates));
    std::vector<std::string> out;
    EXPECT_EQ(3, dates.get(out));
    EXPECT_EQ((std::vector<std::string>{"2024-01-31", "2024-02-01", "2024-02-03"}), out);
    EXPECT_EQ(3, dates.get(dates.DateList));
    EXPECT_EQ(3u, dates.DateList.size());

    OvaroQueryRecordChannelByDateResponseMessage channels;
    ASSERT_EQ(0, read(reply("record_querychannel_bydate", 0, R"({"UID":"d","ChannelList":[]})"), channels));
    std::vector<int> none = {9};
    EXPECT_EQ(0, channels.get(none));
    EXPECT_TRUE(none.empty());
}

TEST(RecordCalendarMessages, MissingKeys)
{
    {
        OvaroQueryRecordDateRequestMessage m;
        expectMissing(request("record_query_date", R"({"QueryInfo":{"DMID":3,"ChannelUID":"c","StreamID":1,)"
                                                   R"("Year":2024,"RecordTypeList":[],"AlarmTypeList":[]}})"),
                      m, "Month");
        EXPECT_EQ(-99999, m.DMID);
    }
    {
        // The five numbers and texts stay stored when a list is missing.
        OvaroQueryRecordDateRequestMessage m;
        expectMissing(request("record_query_date", R"({"QueryInfo":{"DMID":3,"ChannelUID":"c","StreamID":1,)"
                                                   R"("Year":2024,"Month":2,"RecordTypeList":[4]}})"),
                      m, "AlarmTypeList");
        EXPECT_EQ(3, m.DMID);
        EXPECT_EQ((std::vector<int>{4}), m.RecordTypeList);
    }
    {
        OvaroQueryRecordDateRequestMessage m;
        expectMissing(request("record_query_date", "{}"), m, "QueryInfo");
    }
    {
        OvaroQueryRecordDateResponseMessage m;
        expectMissing(reply("record_query_date", 0, R"({"ChannelUID":"c"})"), m, "DateList");
        EXPECT_EQ("c", m.ChannelUID);
    }
    {
        OvaroQueryRecordChannelByDateRequestMessage m;
        expectMissing(request("record_querychannel_bydate", R"({"QueryInfo":{"UID":"u","DMID":1}})"), m, "Date");
        EXPECT_EQ("", m.UID);
    }
    {
        OvaroQueryRecordChannelByDateResponseMessage m;
        expectMissing(reply("record_querychannel_bydate", -1, R"({"UID":"u","ChannelList":null})"), m, "ChannelList");
        EXPECT_EQ("", m.UID);
    }
    {
        OvaroQueryRecordChannelByDateResponseMessage m;
        expectMissing(reply("record_querychannel_bydate", -1, ""), m, "Data");
    }
}

TEST(RecordCalendarMessages, WrongTypesAreRefused)
{
    struct Case {
        std::string text;
        OvaroMessage* target;
    };
    OvaroQueryRecordDateRequestMessage dateRequest;
    OvaroQueryRecordDateResponseMessage dateReply;
    OvaroQueryRecordChannelByDateResponseMessage channelReply;
    Case cases[] = {
        {request("record_query_date", R"({"QueryInfo":"x"})"), &dateRequest},
        {reply("record_query_date", 0, R"({"ChannelUID":"c","DateList":"2024-02-01"})"), &dateReply},
        {reply("record_query_date", 0, R"({"ChannelUID":"c","DateList":[{}]})"), &dateReply},
        {reply("record_querychannel_bydate", 0, R"({"UID":"u","ChannelList":[1,"x"]})"), &channelReply},
    };
    for (const Case& c : cases)
        EXPECT_EQ(-1104, read(c.text, *c.target)) << c.text;
    EXPECT_TRUE(channelReply.ChannelList.empty());
}
