#include "OvaroMessageFields.h"
#include "OvaroMessageLog.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace ovaro::msg {

int missingKey(const std::string& key)
{
    logError("MSG", "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!PATTERN_CHECK_JSON_KEY %s miss match!", key);
    return OVARO_MSG_KEY_MISSING;
}

int badValue(const std::string& key)
{
    logError("MSG", "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!PATTERN_CHECK_JSON_KEY %s type mismatch!", key);
    return OVARO_MSG_BAD_VALUE;
}

JsonObject::Ptr newObject()
{
    return new JsonObject(Poco::JSON_PRESERVE_KEY_ORDER);
}

namespace {

bool isBool(const Var& v)
{
    return v.type() == typeid(bool);
}

// Any JSON number into an integer type, refusing texts, booleans, fractions
// that do not fit and values out of the type's range.
// A text that holds a whole decimal number, as the JSON layer's conversions
// take it ("12", "-3", "36.5"; no blanks, no trailing characters).
template <class T>
bool fromText(const Var& v, T& out)
{
    const std::string& text = v.extract<std::string>();
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    // Parsed aside: from_chars stores a leading number even when text follows it.
    T value{};
    auto res = std::from_chars(first, last, value);
    if (res.ec != std::errc() || res.ptr != last || first == last)
        return false;
    out = value;
    return true;
}

template <class T>
bool readInteger(const Var& v, T& out)
{
    if (v.type() == typeid(std::string))
        return fromText(v, out);
    if (v.isEmpty() || isBool(v) || v.isString() || !v.isNumeric())
        return false;
    try {
        if (v.isInteger()) {
            if (v.isSigned()) {
                Poco::Int64 x = v.convert<Poco::Int64>();
                if constexpr (std::is_signed_v<T>) {
                    if (x < static_cast<Poco::Int64>(std::numeric_limits<T>::min()) ||
                        x > static_cast<Poco::Int64>(std::numeric_limits<T>::max()))
                        return false;
                } else {
                    if (x < 0 || static_cast<Poco::UInt64>(x) > std::numeric_limits<T>::max())
                        return false;
                }
                out = static_cast<T>(x);
            } else {
                Poco::UInt64 x = v.convert<Poco::UInt64>();
                if (x > static_cast<Poco::UInt64>(std::numeric_limits<T>::max()))
                    return false;
                out = static_cast<T>(x);
            }
            return true;
        }
        double d = v.convert<double>();
        if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
            return false;
        out = static_cast<T>(d);
        return true;
    } catch (const Poco::Exception&) {
        return false;
    }
}

template <class T>
bool readFloating(const Var& v, T& out)
{
    if (v.type() == typeid(std::string)) {
        double d = 0;
        if (!fromText(v, d) || !std::isfinite(d) ||
            (std::is_same_v<T, float> && std::fabs(d) > std::numeric_limits<float>::max()))
            return false;
        out = static_cast<T>(d);
        return true;
    }
    if (v.isEmpty() || isBool(v) || v.isString() || !v.isNumeric())
        return false;
    try {
        double d = v.convert<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
                return false;
        }
        out = static_cast<T>(d);
        return true;
    } catch (const Poco::Exception&) {
        return false;
    }
}

} // namespace

bool readValue(const Var& v, int& out) { return readInteger(v, out); }
bool readValue(const Var& v, unsigned& out) { return readInteger(v, out); }
bool readValue(const Var& v, short& out) { return readInteger(v, out); }
bool readValue(const Var& v, long& out) { return readInteger(v, out); }
bool readValue(const Var& v, long long& out) { return readInteger(v, out); }
bool readValue(const Var& v, unsigned long& out) { return readInteger(v, out); }
bool readValue(const Var& v, unsigned long long& out) { return readInteger(v, out); }
bool readValue(const Var& v, float& out) { return readFloating(v, out); }
bool readValue(const Var& v, double& out) { return readFloating(v, out); }

bool readValue(const Var& v, bool& out)
{
    if (isBool(v)) {
        out = v.extract<bool>();
        return true;
    }
    long long n = 0;
    if (readInteger(v, n)) {
        out = n != 0;
        return true;
    }
    return false;
}

bool readValue(const Var& v, std::string& out)
{
    if (v.type() == typeid(std::string)) {
        out = v.extract<std::string>();
        return true;
    }
    // A number (or a boolean) where a text is read becomes its decimal text.
    if (v.isNumeric() || isBool(v)) {
        try {
            out = v.convert<std::string>();
            return true;
        } catch (const Poco::Exception&) {
            return false;
        }
    }
    return false;
}

bool readValue(const Var& v, JsonObject::Ptr& out)
{
    if (v.type() != typeid(JsonObject::Ptr))
        return false;
    out = v.extract<JsonObject::Ptr>();
    return !out.isNull();
}

bool readValue(const Var& v, JsonArray::Ptr& out)
{
    if (v.type() != typeid(JsonArray::Ptr))
        return false;
    out = v.extract<JsonArray::Ptr>();
    return !out.isNull();
}

bool present(const JsonObject& object, const std::string& key)
{
    return object.has(key) && !object.isNull(key);
}

namespace {

template <class Keys>
int firstMissing(const JsonObject& object, const Keys& keys)
{
    for (const auto& key : keys) {
        if (!present(object, key))
            return missingKey(key);
    }
    return OVARO_MSG_OK;
}

template <class P>
int child(const JsonObject& object, const char* key, P& out)
{
    if (!present(object, key))
        return missingKey(key);
    return readValue(object.get(key), out) ? OVARO_MSG_OK : badValue(key);
}

} // namespace

int requireKeys(const JsonObject& object, std::initializer_list<const char*> keys)
{
    return firstMissing(object, keys);
}

int requireKeys(const JsonObject& object, const std::vector<std::string>& keys)
{
    return firstMissing(object, keys);
}

int childObject(const JsonObject& object, const char* key, JsonObject::Ptr& out)
{
    return child(object, key, out);
}

int childArray(const JsonObject& object, const char* key, JsonArray::Ptr& out)
{
    return child(object, key, out);
}

int dataObject(const JsonObject::Ptr& root, JsonObject::Ptr& out)
{
    return root.isNull() ? OVARO_MSG_NOT_JSON : childObject(*root, "Data", out);
}

int elementObject(const JsonArray& array, std::size_t i, const char* listKey, JsonObject::Ptr& out)
{
    return readValue(array.get(static_cast<unsigned>(i)), out) ? OVARO_MSG_OK : badValue(listKey);
}

} // namespace ovaro::msg
