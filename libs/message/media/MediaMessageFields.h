#pragma once
// Field lines of the media and PTZ messages, on top of OvaroMessageFields.h.
//
// These bodies differ from the common scheme in three ways:
//  - a number may also arrive as decimal text padded with blanks (" 2 " for
//    2): MEDIA_KEY reads like OVARO_KEY but accepts it;
//  - several unsigned PTZ fields take any 32-bit value, a negative one as
//    its unsigned pattern (-1 becomes 4294967295): MEDIA_BITS32;
//  - most bodies look required keys up before they store any, so that a
//    refused body leaves the message as it was: MEDIA_ATOMIC_OBJECT reads
//    its lines all or not at all (a value of the wrong type included),
//    MEDIA_CHECKED_OBJECT first checks a listed group of keys and then reads
//    its lines in order (for bodies whose later keys may fail after the group
//    has been stored).
//
// MEDIA_KEY(key, member, flags[, place]) takes the framework's flags and
// write places, plus Replace: a list is emptied before it is read instead of
// appended to.

#include "OvaroMessageFields.h"

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace ovaro::media {

using msg::JsonArray;
using msg::JsonObject;
using msg::Var;

// Beside the framework's flags: empty a list before its elements are read.
constexpr unsigned Replace = 1u << 8;

// A whole number in text with blanks around it ("  -3 "), read as the
// common scheme reads the text without them.
bool readPadded(const Var& v, int& out);
bool readPadded(const Var& v, unsigned& out);
bool readPadded(const Var& v, long long& out);

// Values as the common scheme reads them; whole numbers also as padded text.
template <class T>
bool readLenient(const Var& v, T& out)
{
    if (msg::readValue(v, out))
        return true;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        return readPadded(v, out);
    else
        return false;
}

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

// Reads the lines into a fresh object first and into the owner only when
// every line could be read, so that a refused object changes nothing.
template <class Owner>
int readAtomic(Owner& owner, const msg::Schema<Owner>& schema, const JsonObject& json)
{
    Owner probe;
    int rc = schema.read(probe, json);
    return rc != OVARO_MSG_OK ? rc : schema.read(owner, json);
}

inline std::vector<std::string> keys(std::initializer_list<const char*> names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

// A member read with reader (lenient or 32-bit) and written as the scheme does.
template <class Owner, class T>
class LenientField : public msg::MemberField<Owner, T> {
public:
    using Reader = bool (*)(const Var&, T&);
    LenientField(const char* key, T Owner::*member, Reader reader, unsigned flags, int place)
        : msg::MemberField<Owner, T>(key, member, flags, place), m_member(member), m_reader(reader) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        if (this->m_flags & Replace)
            owner.*m_member = T{};
        return m_reader(value, owner.*m_member) ? OVARO_MSG_OK : msg::badValue(this->m_key);
    }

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
class GuardedObjectField : public msg::ObjectField<Owner> {
public:
    GuardedObjectField(const char* key, unsigned flags, bool atomic, std::vector<std::string> checked,
                       msg::Schema<Owner>&& schema)
        : msg::ObjectField<Owner>(key, flags, msg::kDeclaredPlace, std::move(schema)), m_atomic(atomic),
          m_checked(std::move(checked)) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        if (m_atomic) {
            Owner probe;
            int rc = msg::ObjectField<Owner>::readFrom(probe, value);
            return rc != OVARO_MSG_OK ? rc : msg::ObjectField<Owner>::readFrom(owner, value);
        }
        // A value of another kind is reported by the read.
        if (value.type() == typeid(JsonObject::Ptr) && !value.extract<JsonObject::Ptr>().isNull()) {
            int rc = msg::requireKeys(*value.extract<JsonObject::Ptr>(), m_checked);
            if (rc != OVARO_MSG_OK)
                return rc;
        }
        return msg::ObjectField<Owner>::readFrom(owner, value);
    }

private:
    bool m_atomic;
    std::vector<std::string> m_checked;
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
