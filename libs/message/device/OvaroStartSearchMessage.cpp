#include "OvaroStartSearchMessage.h"
#include "DeviceMessageFields.h"
#include "OvaroDeviceSearchSettings.h"

#include <Poco/Logger.h>

using namespace ovaro::msg;
using namespace ovaro::device;

namespace {

constexpr int kListMissing = -1;

// The list under key, or the object-is-null line and -1 when there is no array.
int searchList(const JsonObject& data, const char* key, JsonArray::Ptr& out)
{
    if (!present(data, key) || !readValue(data.get(key), out)) {
        Poco::Logger& log = Poco::Logger::get("MSG");
        if (log.error())
            log.error("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!PATTERN_CHECK_JSON_OBJECT_IS_NULL obj is null!");
        return kListMissing;
    }
    return OVARO_MSG_OK;
}

} // namespace

OvaroStartSearchRequestMessage::OvaroStartSearchRequestMessage()
    : m_strUser(OvaroDeviceSearchSettings::instance().defaultUserName()),
      m_strPwd(OvaroDeviceSearchSettings::instance().defaultPassword())
{
    m_strCmd = "start_search_device";
}

OvaroStartSearchRequestMessage::~OvaroStartSearchRequestMessage() = default;

int OvaroStartSearchRequestMessage::parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    JsonObject::Ptr data;
    int rc = dataObject(root, data);
    if (rc != OVARO_MSG_OK)
        return rc;

    JsonArray::Ptr protocols;
    rc = searchList(*data, "ProtocolList", protocols);
    if (rc != OVARO_MSG_OK)
        return rc;
    std::vector<int> ids;
    if (!readValue(data->get("ProtocolList"), ids))
        return badValue("ProtocolList");
    m_vecProtocolID.insert(m_vecProtocolID.end(), ids.begin(), ids.end());

    JsonArray::Ptr ranges;
    rc = searchList(*data, "IPRangeList", ranges);
    if (rc != OVARO_MSG_OK)
        return rc;
    for (std::size_t i = 0, n = ranges->size(); i < n; ++i) {
        JsonObject::Ptr element;
        rc = elementObject(*ranges, i, "IPRangeList", element);
        std::pair<std::string, std::string> range;
        if (rc == OVARO_MSG_OK)
            rc = requireKeys(*element, {"Begin", "End"});
        if (rc == OVARO_MSG_OK)
            rc = readKey(*element, "Begin", range.first);
        if (rc == OVARO_MSG_OK)
            rc = readKey(*element, "End", range.second);
        if (rc != OVARO_MSG_OK)
            return rc;
        addIPRange(range);
    }

    rc = requireKeys(*data, {"User", "Pwd"});
    std::string user = m_strUser;
    std::string pwd = m_strPwd;
    if (rc == OVARO_MSG_OK)
        rc = readKey(*data, "User", user);
    if (rc == OVARO_MSG_OK)
        rc = readKey(*data, "Pwd", pwd);
    if (rc != OVARO_MSG_OK)
        return rc;
    m_strUser = user;
    m_strPwd = pwd;
    return OVARO_MSG_OK;
}

int OvaroStartSearchRequestMessage::toJson()
{
    OvaroRequestMessage::toJson();
    JsonArray::Ptr ranges = new JsonArray;
    for (const auto& range : m_vecIPRange) {
        JsonObject::Ptr element = newObject();
        element->set("Begin", range.first);
        element->set("End", range.second);
        ranges->add(element);
    }
    JsonObject::Ptr data = newObject();
    data->set("User", m_strUser);
    data->set("Pwd", m_strPwd);
    data->set("ProtocolList", writeValue(m_vecProtocolID));
    data->set("IPRangeList", ranges);
    m_objJson.set("Data", data);
    return OVARO_MSG_OK;
}

OvaroStartSearchResponseMessage::OvaroStartSearchResponseMessage()
{
    m_strCmd = "start_search_device";
}

OvaroStartSearchResponseMessage::~OvaroStartSearchResponseMessage() = default;

OvaroStopSearchRequestMessage::OvaroStopSearchRequestMessage()
{
    m_strCmd = "stop_search_device";
}

OvaroStopSearchRequestMessage::~OvaroStopSearchRequestMessage() = default;

OvaroStopSearchResponseMessage::OvaroStopSearchResponseMessage()
{
    m_strCmd = "stop_search_device";
}

OvaroStopSearchResponseMessage::~OvaroStopSearchResponseMessage() = default;
