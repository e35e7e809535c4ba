#include "MediaMessageFields.h"

#include <Poco/String.h>

#include <climits>
#include <cstdint>

namespace ovaro::media {

namespace {

template <class T>
bool readTrimmed(const Var& v, T& out)
{
    if (v.type() != typeid(std::string))
        return false;
    const std::string& text = v.extract<std::string>();
    const std::string trimmed = Poco::trim(text);
    return trimmed.size() != text.size() && msg::readValue(Var(trimmed), out);
}

} // namespace

bool readPadded(const Var& v, int& out) { return readTrimmed(v, out); }
bool readPadded(const Var& v, unsigned& out) { return readTrimmed(v, out); }
bool readPadded(const Var& v, long long& out) { return readTrimmed(v, out); }

bool readBits32(const Var& v, unsigned& out)
{
    long long value = 0;
    if (!readLenient(v, value) || value < INT32_MIN || value > static_cast<long long>(UINT32_MAX))
        return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

} // namespace ovaro::media
