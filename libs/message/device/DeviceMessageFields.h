#pragma once
// What the device messages need beyond the one-line scheme: presence tests in
// an order of their own, keys written only under a condition, a 16-bit port,
// and the lists of records read and written by hand.

#include "OvaroMessageFields.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ovaro::device {

using msg::JsonArray;
using msg::JsonObject;
using msg::Var;

using msg::childArray;
using msg::childObject;
using msg::dataObject;
using msg::elementObject;
using msg::present;
using msg::readKey;
using msg::requireKeys;

// Walks path from root (each step a present object, else -1103 or -1104),
// then tests keys in the object reached: for bodies whose tests do not follow
// the order of their lines.
int requireKeysIn(const JsonObject& root, std::initializer_list<const char*> path,
                  std::initializer_list<const char*> keys);

// readKey through a record's setter; with required false an absent key gives 0.
template <class R, class T, class Arg>
int readSet(const JsonObject& object, const char* key, R& record, void (R::*setter)(Arg), bool required = true)
{
    if (!required && !present(object, key))
        return OVARO_MSG_OK;
    T value{};
    int rc = readKey(object, key, value);
    if (rc == OVARO_MSG_OK)
        (record.*setter)(std::move(value));
    return rc;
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
class PositiveIntField : public msg::MemberField<Owner, int> {
public:
    PositiveIntField(const char* key, int Owner::*member, unsigned flags, int place)
        : msg::MemberField<Owner, int>(key, member, flags | msg::OmitUnset, place), m_member(member) {}

protected:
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
