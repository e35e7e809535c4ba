#include "OvaroUserLogMessage.h"

#include <Poco/Logger.h>

using namespace ovaro::msg;
using namespace ovaro::login;

namespace {

// The entry's id never travels.
OVARO_DEFINE_RECORD_SCHEMA(logEntrySchema, OvaroLog,
    OVARO_GET("User", user_name, Req),
    OVARO_GET("Time", create_time, Req),
    OVARO_GET("Action", type_option_id, Req),
    OVARO_GET("Note", log_note, Req),
    OVARO_GET("ModuleName", module_name))

int listIsNotArray()
{
    Poco::Logger& log = Poco::Logger::get("MSG");
    if (log.error())
        log.error("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!PATTERN_CHECK_JSON_OBJECT_IS_NULL obj is null!");
    return -1;
}

} // namespace

OvaroAddUserLogRequestMessage::OvaroAddUserLogRequestMessage() { m_strCmd = "add_user_log"; }
OvaroAddUserLogRequestMessage::~OvaroAddUserLogRequestMessage() = default;

namespace {

// The entry's own keys are looked up before any is stored.
int checkAddUserLog(const JsonObject& root)
{
    return KeyCheck(root).keys({}, {"Data"}).keys({"Data"}, {"User", "Time", "Action", "Note"}).result();
}

} // namespace

// "Data" is the entry itself.
OVARO_DEFINE_CHECKED_BODY(OvaroAddUserLogRequestMessage, OvaroRequestMessage,
    checkAddUserLog(*root),
    OVARO_RECORD("Data", m_log, logEntrySchema(), Req))

OvaroAddUserLogResponseMessage::OvaroAddUserLogResponseMessage() { m_strCmd = "add_user_log"; }
OvaroAddUserLogResponseMessage::~OvaroAddUserLogResponseMessage() = default;

OvaroGetUserLogRequestMessage::OvaroGetUserLogRequestMessage() { m_strCmd = "get_user_log"; }
OvaroGetUserLogRequestMessage::~OvaroGetUserLogRequestMessage() = default;

LOGIN_DEFINE_WRITTEN_BODY(OvaroGetUserLogRequestMessage, OvaroRequestMessage,
    OVARO_DATA(Req,
        OVARO_KEY("LogTypeOptionIDList", m_vecLogTypeOptionID, Req),
        OVARO_OBJECT("QueryInfo", Req,
            OVARO_KEY("BeginTime", m_strBeginTime, Req),
            OVARO_KEY("EndTime", m_strEndTime, Req),
            OVARO_KEY("Keyword", m_strKeyword, Req),
            OVARO_KEY("UserName", m_strUserName, Req)),
        OVARO_OBJECT("PageInfo", Req,
            OVARO_KEY("Page", m_nQueryPage, Req),
            OVARO_KEY("PageSize", m_nQueryPageSize, Req))))

int OvaroGetUserLogRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root).keys({}, {"Data"}).keys({"Data"}, {"QueryInfo", "PageInfo"}).result();
    if (rc != OVARO_MSG_OK)
        return rc;
    JsonObject::Ptr data = root->getObject("Data");
    JsonArray::Ptr ids;
    if (!data->has("LogTypeOptionIDList") || !readValue(data->get("LogTypeOptionIDList"), ids))
        return listIsNotArray();
    std::vector<int> read;
    if (!readValue(data->get("LogTypeOptionIDList"), read))
        return badValue("LogTypeOptionIDList");
    for (int id : read)
        addLogTypeOptionID(id);

    JsonObject::Ptr page = data->getObject("PageInfo");
    JsonObject::Ptr query = data->getObject("QueryInfo");
    int number = 0;
    int size = 0;
    if ((rc = KeyCheck(*page).keys({}, {"Page", "PageSize"}).result()) != OVARO_MSG_OK ||
        (rc = takeValue(*page, "Page", number)) != OVARO_MSG_OK ||
        (rc = takeValue(*page, "PageSize", size)) != OVARO_MSG_OK)
        return rc;
    m_nQueryPage = number;
    m_nQueryPageSize = size;

    std::string texts[4];
    const char* keys[4] = {"BeginTime", "EndTime", "Keyword", "UserName"};
    if ((rc = KeyCheck(*query).keys({}, {keys[0], keys[1], keys[2], keys[3]}).result()) != OVARO_MSG_OK)
        return rc;
    for (int i = 0; i < 4; ++i)
        if ((rc = takeValue(*query, keys[i], texts[i])) != OVARO_MSG_OK)
            return rc;
    m_strBeginTime = texts[0];
    m_strEndTime = texts[1];
    m_strKeyword = texts[2];
    m_strUserName = texts[3];
    return OVARO_MSG_OK;
}

OvaroGetUserLogResponseMessage::OvaroGetUserLogResponseMessage() { m_strCmd = "get_user_log"; }
OvaroGetUserLogResponseMessage::~OvaroGetUserLogResponseMessage() = default;

LOGIN_DEFINE_WRITTEN_BODY(OvaroGetUserLogResponseMessage, OvaroResponseMessage,
    OVARO_DATA(Req,
        OVARO_PAGE_REPLY(Req),
        OVARO_RECORDS("LogList", m_vecLog, logEntrySchema(), Req)))

int OvaroGetUserLogResponseMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root)
                 .keys({}, {"Data"})
                 .keys({"Data"}, {"LogList", "PageInfo"})
                 .keys({"Data", "PageInfo"}, {"Page", "Pages", "PageSize", "SelfSize", "TotalSize"})
                 .result();
    if (rc != OVARO_MSG_OK)
        return rc;
    JsonObject::Ptr data = root->getObject("Data");
    int figures[5];
    if ((rc = readPageFigures(*data->getObject("PageInfo"), figures)) != OVARO_MSG_OK)
        return rc;
    m_nPage = figures[0];
    m_nPages = figures[1];
    m_nPageSize = figures[2];
    m_nSelfSize = figures[3];
    m_nTotalSize = figures[4];
    JsonArray::Ptr list;
    if (!readValue(data->get("LogList"), list))
        return listIsNotArray();
    for (std::size_t i = 0; i < list->size(); ++i) {
        JsonObject::Ptr item;
        OvaroLog entry;
        if ((rc = elementObject(*list, i, "LogList", item)) != OVARO_MSG_OK ||
            (rc = KeyCheck(*item).keys({}, {"User", "Time", "Action", "Note"}).result()) != OVARO_MSG_OK ||
            (rc = logEntrySchema().read(entry, *item)) != OVARO_MSG_OK)
            return rc;
        add(entry);
    }
    return OVARO_MSG_OK;
}
