#pragma once
// Field lines of the media and PTZ messages, on top of OvaroMessageFields.h.
//
// These bodies differ from the common scheme in three ways:
//  - a number may arrive as decimal text ("2" for 2), and is taken as that
//    number: MEDIA_KEY reads like OVARO_KEY but accepts it;
//  - several unsigned PTZ fields take any 32-bit value, a negative one as
//    its unsigned pattern (-1 becomes 4294967295): MEDIA_BITS32;
//  - most bodies look every required key up before they store any, so that
//    a refused body leaves the message as it was: MEDIA_ATOMIC_OBJECT reads
//    its lines all or not at all, MEDIA_CHECKED_OBJECT first checks a listed
//    group of keys and then reads its lines in order (for bodies whose later
//    keys may fail after the group has been stored).
//
// MEDIA_KEY(key, member, flags[, place]) takes the framework's flags and
// write places, plus Replace: a list is emptied before it is read instead of
// appended to.

#include "OvaroMessageFields.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace ovaro::media {

using msg::JsonArray;
using msg::JsonObject;
using msg::Var;

// Beside the framework's flags: empty a list before its elements are read.
constexpr unsigned Replace = 1u << 8;

// Numbers as the common scheme reads them, and also as decimal text.
bool readLenient(const Var& v, int& out);
bool readLenient(const Var& v, unsigned& out);
bool readLenient(const Var& v, long long& out);
bool readLenient(const Var& v, bool& out);
bool readLenient(const Var& v, std::string& out);

template <class T>
bool readLenient(const Var& v, std::vector<T>& out)
{
    if (v.type() != typeid(JsonArray::Ptr) || v.extract<JsonArray::Ptr>().isNull())
        return false;
    const JsonArray& array = *v.extract<JsonArray::Ptr>();
    for (std::size_t i = 0, n = array.size(); i < n; ++i) {
        T item{};
        if (!readLenient(array.get(static_cast<unsigned>(i)), item))
            return false;
        out.push_back(std::move(item));
    }
    return true;
}

// Any value from -2^31 to 2^32-1, kept as its 32-bit pattern.
bool readBits32(const Var& v, unsigned& out);

// The object under "Data" of a parsed message: -1103 with its line when it is
// missing or null, -1104 when it is no object.
int takeData(const JsonObject::Ptr& root, JsonObject::Ptr& data);

// Reads the lines into a fresh object first and into the owner only when
// every line could be read, so that a refused object changes nothing.
template <class Owner>
int readAtomic(Owner& owner, const msg::Schema<Owner>& schema, const JsonObject& json)
{
    Owner probe;
    int rc = schema.read(probe, json);
    return rc != OVARO_MSG_OK ? rc : schema.read(owner, json);
}

// 0 when every key is present and not null, else -1103 with the line of the first.
int requireKeys(const JsonObject& json, const std::vector<std::string>& keys);

inline std::vector<std::string> keys(std::initializer_list<const char*> names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

template <class Owner, class T>
class LenientField : public msg::Field<Owner> {
public:
    using Reader = bool (*)(const Var&, T&);
    LenientField(const char* key, T Owner::*member, Reader reader, unsigned flags, int place)
        : msg::Field<Owner>(key, flags, place), m_member(member), m_reader(reader) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        if (this->m_flags & Replace)
            owner.*m_member = T{};
        return m_reader(value, owner.*m_member) ? OVARO_MSG_OK : msg::badValue(this->m_key);
    }
    Var toVar(const Owner& owner) const override { return msg::writeValue(owner.*m_member); }
    bool unset(const Owner& owner) const override { return msg::isUnset(owner.*m_member); }

private:
    T Owner::*m_member;
    Reader m_reader;
};

// A key of a record member that stands directly in the owner's object.
template <class Owner, class R, class T>
class RecordMemberField : public msg::Field<Owner> {
public:
    RecordMemberField(const char* key, R Owner::*record, T R::*member, unsigned flags, int place)
        : msg::Field<Owner>(key, flags, place), m_record(record), m_member(member) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        return readLenient(value, (owner.*m_record).*m_member) ? OVARO_MSG_OK : msg::badValue(this->m_key);
    }
    Var toVar(const Owner& owner) const override { return msg::writeValue((owner.*m_record).*m_member); }
    bool unset(const Owner& owner) const override { return msg::isUnset((owner.*m_record).*m_member); }

private:
    R Owner::*m_record;
    T R::*m_member;
};

// A nested object; with atomic set its lines are read all or not at all,
// otherwise the listed keys are checked first and the lines read in order.
template <class Owner>
class GuardedObjectField : public msg::Field<Owner> {
public:
    GuardedObjectField(const char* key, unsigned flags, bool atomic, std::vector<std::string> checked,
                       msg::Schema<Owner>&& schema)
        : msg::Field<Owner>(key, flags, msg::kDeclaredPlace), m_atomic(atomic), m_checked(std::move(checked)),
          m_schema(std::move(schema)) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        if (value.type() != typeid(JsonObject::Ptr) || value.extract<JsonObject::Ptr>().isNull())
            return msg::badValue(this->m_key);
        const JsonObject& json = *value.extract<JsonObject::Ptr>();
        if (m_atomic)
            return readAtomic(owner, m_schema, json);
        int rc = requireKeys(json, m_checked);
        return rc != OVARO_MSG_OK ? rc : m_schema.read(owner, json);
    }
    Var toVar(const Owner& owner) const override
    {
        JsonObject::Ptr object = msg::newObject();
        m_schema.write(owner, *object);
        return object;
    }

private:
    bool m_atomic;
    std::vector<std::string> m_checked;
    msg::Schema<Owner> m_schema;
};

template <class Owner, class C, class T>
LenientField<Owner, T> key(const char* k, T C::*member, unsigned flags = msg::Opt, int place = msg::kDeclaredPlace)
{
    return LenientField<Owner, T>(k, static_cast<T Owner::*>(member), &readLenient, flags, place);
}

template <class Owner, class C>
LenientField<Owner, unsigned> bits32(const char* k, unsigned C::*member, unsigned flags = msg::Opt,
                                     int place = msg::kDeclaredPlace)
{
    return LenientField<Owner, unsigned>(k, static_cast<unsigned Owner::*>(member), &readBits32, flags, place);
}

template <class Owner, class C, class R, class T>
RecordMemberField<Owner, R, T> recordKey(const char* k, R C::*record, T R::*member, unsigned flags = msg::Opt,
                                         int place = msg::kDeclaredPlace)
{
    return RecordMemberField<Owner, R, T>(k, static_cast<R Owner::*>(record), member, flags, place);
}

template <class Owner, class... F>
GuardedObjectField<Owner> atomicObject(const char* k, unsigned flags, F&&... fields)
{
    return GuardedObjectField<Owner>(k, flags, true, {}, msg::Schema<Owner>(std::forward<F>(fields)...));
}

template <class Owner, class... F>
GuardedObjectField<Owner> checkedObject(const char* k, unsigned flags, std::vector<std::string> checked,
                                        F&&... fields)
{
    return GuardedObjectField<Owner>(k, flags, false, std::move(checked),
                                     msg::Schema<Owner>(std::forward<F>(fields)...));
}

} // namespace ovaro::media

#define MEDIA_KEY(k, member, ...) ::ovaro::media::key<Self>(k, &Self::member, ##__VA_ARGS__)
#define MEDIA_BITS32(k, member, ...) ::ovaro::media::bits32<Self>(k, &Self::member, ##__VA_ARGS__)
// A key of a record member, standing beside the owner's own keys.
#define MEDIA_RECORD_KEY(k, record, Record, member, ...) \
    ::ovaro::media::recordKey<Self>(k, &Self::record, &Record::member, ##__VA_ARGS__)
#define MEDIA_ATOMIC_OBJECT(k, flags, ...) ::ovaro::media::atomicObject<Self>(k, flags, __VA_ARGS__)
#define MEDIA_ATOMIC_DATA(flags, ...) MEDIA_ATOMIC_OBJECT("Data", flags, __VA_ARGS__)
// checked: ::ovaro::media::keys({"A", "B"})
#define MEDIA_CHECKED_OBJECT(k, flags, checked, ...) \
    ::ovaro::media::checkedObject<Self>(k, flags, checked, __VA_ARGS__)
#define MEDIA_CHECKED_DATA(flags, checked, ...) MEDIA_CHECKED_OBJECT("Data", flags, checked, __VA_ARGS__)
