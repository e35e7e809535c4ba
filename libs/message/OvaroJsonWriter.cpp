#include "OvaroJsonWriter.h"

#include <Poco/Exception.h>
#include <Poco/JSON/Array.h>
#include <Poco/JSON/Object.h>

#include <charconv>
#include <cmath>
#include <typeinfo>

namespace ovaro::json {

namespace {

template <class T>
void writeInteger(T value, std::string& out)
{
    char buffer[32];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, res.ptr);
}

template <class T>
void writeFloating(T value, std::string& out)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, res.ptr);
}

} // namespace

void writeString(const std::string& text, std::string& out)
{
    static const char hex[] = "0123456789abcdef";
    out.reserve(out.size() + text.size() + 2);
    out.push_back('"');
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '/': out += "\\/"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 0xF]);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    out.push_back('"');
}

void write(const Poco::JSON::Object& object, std::string& out)
{
    out.push_back('{');
    bool first = true;
    // getNames() gives the keys in insertion order for an order-keeping object.
    for (const std::string& name : object.getNames()) {
        if (!first)
            out.push_back(',');
        first = false;
        writeString(name, out);
        out.push_back(':');
        write(object.get(name), out);
    }
    out.push_back('}');
}

void write(const Poco::JSON::Array& array, std::string& out)
{
    out.push_back('[');
    for (std::size_t i = 0, n = array.size(); i < n; ++i) {
        if (i)
            out.push_back(',');
        write(array.get(static_cast<unsigned>(i)), out);
    }
    out.push_back(']');
}

void write(const Poco::Dynamic::Var& value, std::string& out)
{
    using Poco::JSON::Array;
    using Poco::JSON::Object;
    if (value.isEmpty()) {
        out += "null";
        return;
    }
    const std::type_info& t = value.type();
    if (t == typeid(Object::Ptr)) {
        const Object::Ptr& p = value.extract<Object::Ptr>();
        if (p.isNull())
            out += "null";
        else
            write(*p, out);
    } else if (t == typeid(Array::Ptr)) {
        const Array::Ptr& p = value.extract<Array::Ptr>();
        if (p.isNull())
            out += "null";
        else
            write(*p, out);
    } else if (t == typeid(std::string)) {
        writeString(value.extract<std::string>(), out);
    } else if (t == typeid(int)) {
        writeInteger(value.extract<int>(), out);
    } else if (t == typeid(bool)) {
        out += value.extract<bool>() ? "true" : "false";
    } else if (t == typeid(double)) {
        writeFloating(value.extract<double>(), out);
    } else if (t == typeid(float)) {
        writeFloating(value.extract<float>(), out);
    } else if (t == typeid(Object)) {
        write(value.extract<Object>(), out);
    } else if (t == typeid(Array)) {
        write(value.extract<Array>(), out);
    } else if (value.isString()) {
        writeString(value.convert<std::string>(), out);
    } else if (value.isBoolean()) {
        out += value.convert<bool>() ? "true" : "false";
    } else if (value.isInteger()) {
        if (value.isSigned())
            writeInteger(value.convert<Poco::Int64>(), out);
        else
            writeInteger(value.convert<Poco::UInt64>(), out);
    } else if (value.isNumeric()) {
        writeFloating(value.convert<double>(), out);
    } else {
        throw Poco::InvalidArgumentException("value of a type JSON cannot hold", t.name());
    }
}

} // namespace ovaro::json
