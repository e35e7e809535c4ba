#pragma once
// What the device messages need beyond the one-line scheme: the presence test
// of every required key of a level before any value of it is stored, keys
// written only under a condition, and the small readers of the bodies that are
// written by hand.

#include "OvaroMessageFields.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ovaro::device {

using msg::JsonArray;
using msg::JsonObject;
using msg::Var;

// A key counts as present when it holds a value other than null.
bool present(const JsonObject& object, const std::string& key);

// The first of keys that object lacks: its missing-key line and -1103.
int requireKeys(const JsonObject& object, std::initializer_list<const char*> keys);

// Walks path from root (each step a present object, else -1103 or -1104),
// then tests keys in the object reached.
int requireKeysIn(const JsonObject& root, std::initializer_list<const char*> path,
                  std::initializer_list<const char*> keys);

// The object, or array, under key: -1103 when absent, -1104 when of another kind.
int childObject(const JsonObject& object, const char* key, JsonObject::Ptr& out);
int childArray(const JsonObject& object, const char* key, JsonArray::Ptr& out);

// "Data" of the message root.
int dataObject(const JsonObject::Ptr& root, JsonObject::Ptr& out);

// Element i of an array as an object; -1104 (named after listKey) otherwise.
int elementObject(const JsonArray& array, std::size_t i, const char* listKey, JsonObject::Ptr& out);

// Reads a present key into out; -1103 when absent, -1104 when it does not
// convert (out then keeps its value).
template <class T>
int readKey(const JsonObject& object, const char* key, T& out)
{
    if (!present(object, key))
        return msg::missingKey(key);
    T value = out;
    if (!msg::readValue(object.get(key), value))
        return msg::badValue(key);
    out = std::move(value);
    return OVARO_MSG_OK;
}

// As readKey, but an absent key leaves out alone and gives 0.
template <class T>
int readOptional(const JsonObject& object, const char* key, T& out)
{
    return present(object, key) ? readKey(object, key, out) : OVARO_MSG_OK;
}

// readKey / readOptional through a record's setter.
template <class R, class T, class Arg>
int readSet(const JsonObject& object, const char* key, R& record, void (R::*setter)(Arg), bool required = true)
{
    if (!present(object, key))
        return required ? msg::missingKey(key) : OVARO_MSG_OK;
    T value{};
    if (!msg::readValue(object.get(key), value))
        return msg::badValue(key);
    (record.*setter)(std::move(value));
    return OVARO_MSG_OK;
}

// Appends the objects of the array under key, each read with schema; the
// records before a failing element stay.
template <class R>
int readRecords(const JsonObject& object, const char* key, std::vector<R>& out, const msg::Schema<R>& schema)
{
    JsonArray::Ptr array;
    int rc = childArray(object, key, array);
    for (std::size_t i = 0, n = rc == OVARO_MSG_OK ? array->size() : 0; i < n; ++i) {
        JsonObject::Ptr element;
        rc = elementObject(*array, i, key, element);
        R record;
        if (rc == OVARO_MSG_OK)
            rc = schema.read(record, *element);
        if (rc != OVARO_MSG_OK)
            break;
        out.push_back(std::move(record));
    }
    return rc;
}

template <class R>
JsonArray::Ptr writeRecords(const std::vector<R>& records, const msg::Schema<R>& schema)
{
    JsonArray::Ptr array = new JsonArray;
    for (const R& record : records) {
        JsonObject::Ptr element = msg::newObject();
        schema.write(record, *element);
        array->add(element);
    }
    return array;
}

// An integer key written only while the field is greater than 0 (an id that
// the platform has given).
template <class Owner>
class PositiveIntField : public msg::Field<Owner> {
public:
    PositiveIntField(const char* key, int Owner::*member, unsigned flags, int place)
        : msg::Field<Owner>(key, flags | msg::OmitUnset, place), m_member(member) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        return msg::readValue(value, owner.*m_member) ? OVARO_MSG_OK : msg::badValue(this->m_key);
    }
    Var toVar(const Owner& owner) const override { return owner.*m_member; }
    bool unset(const Owner& owner) const override { return owner.*m_member <= 0; }

private:
    int Owner::*m_member;
};

template <class Owner, class C>
PositiveIntField<Owner> positiveKey(const char* key, int C::*member, unsigned flags = msg::Opt,
                                    int place = msg::kDeclaredPlace)
{
    return PositiveIntField<Owner>(key, static_cast<int Owner::*>(member), flags, place);
}

// An unsigned 16-bit value (a port), read from any JSON number in range.
template <class Owner>
class UInt16Field : public msg::Field<Owner> {
public:
    UInt16Field(const char* key, unsigned short Owner::*member, unsigned flags, int place)
        : msg::Field<Owner>(key, flags, place), m_member(member) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        unsigned wide = 0;
        if (!msg::readValue(value, wide) || wide > 0xFFFFu)
            return msg::badValue(this->m_key);
        owner.*m_member = static_cast<unsigned short>(wide);
        return OVARO_MSG_OK;
    }
    Var toVar(const Owner& owner) const override { return static_cast<unsigned>(owner.*m_member); }

private:
    unsigned short Owner::*m_member;
};

template <class Owner, class C>
UInt16Field<Owner> uint16Key(const char* key, unsigned short C::*member, unsigned flags = msg::Opt,
                             int place = msg::kDeclaredPlace)
{
    return UInt16Field<Owner>(key, static_cast<unsigned short Owner::*>(member), flags, place);
}

} // namespace ovaro::device

#define DEVICE_POSITIVE_KEY(k, member, ...) ::ovaro::device::positiveKey<Self>(k, &Self::member, ##__VA_ARGS__)
#define DEVICE_UINT16_KEY(k, member, ...) ::ovaro::device::uint16Key<Self>(k, &Self::member, ##__VA_ARGS__)

// OVARO_DEFINE_BODY whose parse() first evaluates check (an expression over
// the parsed `root`, usually requireKeysIn): the presence test of a whole
// level, so that a missing key leaves every field of the message as it was.
#define DEVICE_DEFINE_CHECKED_BODY(Class, Base, check, ...)                                                  \
    const ::ovaro::msg::Schema<Class>& Class::bodySchema()                                                  \
    {                                                                                                       \
        using Self = Class;                                                                                 \
        static const ::ovaro::msg::Schema<Self> schema(__VA_ARGS__);                                        \
        return schema;                                                                                      \
    }                                                                                                       \
    int Class::parse(const std::string&, Poco::JSON::Object::Ptr root)                                      \
    {                                                                                                       \
        if (root.isNull())                                                                                  \
            return OVARO_MSG_NOT_JSON;                                                                      \
        using namespace ::ovaro::device;                                                                    \
        int checked = (check);                                                                              \
        return checked != OVARO_MSG_OK ? checked : bodySchema().read(*this, *root);                         \
    }                                                                                                       \
    int Class::toJson()                                                                                     \
    {                                                                                                       \
        int rc = Base::toJson();                                                                            \
        bodySchema().write(*this, m_objJson);                                                               \
        return rc;                                                                                          \
    }
