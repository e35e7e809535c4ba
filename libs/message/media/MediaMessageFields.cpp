#include "MediaMessageFields.h"

#include <Poco/NumberParser.h>
#include <Poco/String.h>

#include <climits>
#include <cstdint>

namespace ovaro::media {

namespace {

// Whole decimal text only ("12", " -3 "); "1e3", "12abc" and "" are refused.
bool parseDecimal(const Var& v, long long& out)
{
    if (v.type() != typeid(std::string))
        return false;
    const std::string text = Poco::trim(v.extract<std::string>());
    if (text.empty())
        return false;
    Poco::Int64 value = 0;
    if (!Poco::NumberParser::tryParse64(text, value))
        return false;
    out = value;
    return true;
}

template <class T>
bool readRanged(const Var& v, T& out, long long low, long long high)
{
    long long value = 0;
    if (!readLenient(v, value) || value < low || value > high)
        return false;
    out = static_cast<T>(value);
    return true;
}

} // namespace

bool readLenient(const Var& v, long long& out)
{
    return msg::readValue(v, out) || parseDecimal(v, out);
}

bool readLenient(const Var& v, int& out)
{
    return readRanged(v, out, INT_MIN, INT_MAX);
}

bool readLenient(const Var& v, unsigned& out)
{
    return readRanged(v, out, 0, UINT32_MAX);
}

bool readLenient(const Var& v, bool& out)
{
    return msg::readValue(v, out);
}

bool readLenient(const Var& v, std::string& out)
{
    return msg::readValue(v, out);
}

bool readBits32(const Var& v, unsigned& out)
{
    long long value = 0;
    if (!readLenient(v, value) || value < INT32_MIN || value > static_cast<long long>(UINT32_MAX))
        return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

int takeData(const JsonObject::Ptr& root, JsonObject::Ptr& data)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    if (!root->has("Data") || root->isNull("Data"))
        return msg::missingKey("Data");
    data = root->getObject("Data");
    return data.isNull() ? msg::badValue("Data") : OVARO_MSG_OK;
}

int requireKeys(const JsonObject& json, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        if (!json.has(key) || json.isNull(key))
            return msg::missingKey(key);
    }
    return OVARO_MSG_OK;
}

} // namespace ovaro::media
