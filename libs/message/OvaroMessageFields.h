#pragma once
// The declaration scheme of message bodies: one line per JSON key.
//
// A message class declares its body in its header with
//
//     class OvaroAddResponseMessage : public OvaroResponseMessage {
//     public:
//         OvaroAddResponseMessage();
//         int m_nID;
//         std::string m_strDMCode;
//         OVARO_MESSAGE_BODY(OvaroAddResponseMessage);
//     };
//
// and lists its keys once, in its .cpp:
//
//     OVARO_DEFINE_BODY(OvaroAddResponseMessage, OvaroResponseMessage,
//         OVARO_DATA(Req,
//             OVARO_KEY("ID", m_nID, Req),
//             OVARO_KEY("DMCode", m_strDMCode, OmitUnset)))
//
// That writes parse() and toJson(): toJson() runs the base class's toJson()
// (the envelope) and then sets each top-level key of the list in m_objJson;
// parse() reads the list from the parsed text.
//
// Each line: OVARO_KEY(json key, member, flags[, write place]).
//   flags: Req     the key must be present and not null, else the parse ends
//                  with -1103 and the "PATTERN_CHECK_JSON_KEY" line on "MSG";
//          Opt     (or nothing) read only when present and not null;
//          CheckFirst  (on an object) the presence of every required key of
//                  the object, and of the required objects inside it, is
//                  checked before anything of it is stored, so that a missing
//                  key leaves the message as it was;
//          OmitUnset  not written while the field holds its start value
//                  (-99999, empty text, empty list);
//          ReadOnly / WriteOnly  only read / only written.
//   write place: keys are written in the order of the lines; when the write
//          order differs from the read order, give every line of that object
//          its place (1, 2, ...) and the lines are written by place.
// Lines are read in their order and reading stops at the first failure; the
// fields read before it keep their new values.
//
// Values: integers, floating-point numbers, bool, std::string and vectors of
// them. Numbers are converted to the field's type, and so is a text that
// holds a decimal number ("12" for 12); any other value (a text that is no
// number, an object where a list is read) or a number out of the field's
// range gives -1104. A text field also takes a number (its decimal text).
// Lists are appended to what the field holds.
//
// Nesting:
//   OVARO_DATA(flags, lines...)            the object "Data" (lines of the same class)
//   OVARO_OBJECT("Key", flags, lines...)   any nested object of the same class's fields
//   OVARO_PAGE_REQUEST(flags)              "PageInfo" with "Page", "PageSize"
//   OVARO_PAGE_REPLY(flags)                "PageInfo" with the five paging figures
//   OVARO_RECORD("Key", member, schema, flags)    an object read into a record member
//   OVARO_RECORDS("Key", member, schema, flags)   an array of objects into a vector of records
// A record's keys are listed once with OVARO_DEFINE_RECORD_SCHEMA and its
// accessors: OVARO_GET("Name", name, flags) uses get_name()/set_name().
//
// A body whose presence tests cannot follow its lines (another order, or
// objects of another kind counted as missing) is defined with
// OVARO_DEFINE_CHECKED_BODY(Class, Base, check, lines...): parse() first
// evaluates check, an int expression over the parsed object `root`, and
// reads the lines only when it gives 0. Bodies read by hand use the readers
// at the end of the namespace (requireKeys, childObject, readKey, ...).

#include "OvaroMessageError.h"

#include <Poco/Dynamic/Var.h>
#include <Poco/JSON/Array.h>
#include <Poco/JSON/Object.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ovaro::msg {

enum FieldFlag : unsigned {
    Opt = 0,
    Req = 1u << 0,
    OmitUnset = 1u << 1,
    ReadOnly = 1u << 2,
    WriteOnly = 1u << 3,
    CheckFirst = 1u << 4,
};

constexpr int kDeclaredPlace = INT_MIN;

using Var = Poco::Dynamic::Var;
using JsonObject = Poco::JSON::Object;
using JsonArray = Poco::JSON::Array;

// Logs the missing-key line on "MSG" and returns -1103.
int missingKey(const std::string& key);
// Logs a wrong-type line on "MSG" and returns -1104.
int badValue(const std::string& key);

// A new JSON object that keeps its keys in insertion order.
JsonObject::Ptr newObject();

// ---- value conversions: false when the JSON value does not fit the field ----
bool readValue(const Var& v, int& out);
bool readValue(const Var& v, unsigned& out);
bool readValue(const Var& v, short& out);
bool readValue(const Var& v, long& out);
bool readValue(const Var& v, long long& out);
bool readValue(const Var& v, unsigned long& out);
bool readValue(const Var& v, unsigned long long& out);
bool readValue(const Var& v, bool& out);
bool readValue(const Var& v, float& out);
bool readValue(const Var& v, double& out);
bool readValue(const Var& v, std::string& out);
bool readValue(const Var& v, JsonObject::Ptr& out);
bool readValue(const Var& v, JsonArray::Ptr& out);

template <class T>
bool readValue(const Var& v, std::vector<T>& out)
{
    if (v.type() != typeid(JsonArray::Ptr))
        return false;
    const JsonArray::Ptr& array = v.extract<JsonArray::Ptr>();
    if (array.isNull())
        return false;
    out.reserve(out.size() + array->size());
    for (std::size_t i = 0, n = array->size(); i < n; ++i) {
        T item{};
        if (!readValue(array->get(static_cast<unsigned>(i)), item))
            return false;
        out.push_back(std::move(item));
    }
    return true;
}

inline Var writeValue(int v) { return v; }
inline Var writeValue(unsigned v) { return v; }
inline Var writeValue(short v) { return static_cast<int>(v); }
inline Var writeValue(long v) { return static_cast<Poco::Int64>(v); }
inline Var writeValue(long long v) { return static_cast<Poco::Int64>(v); }
inline Var writeValue(unsigned long v) { return static_cast<Poco::UInt64>(v); }
inline Var writeValue(unsigned long long v) { return static_cast<Poco::UInt64>(v); }
inline Var writeValue(bool v) { return v; }
inline Var writeValue(float v) { return v; }
inline Var writeValue(double v) { return v; }
inline Var writeValue(const std::string& v) { return v; }
inline Var writeValue(const JsonObject::Ptr& v) { return v; }
inline Var writeValue(const JsonArray::Ptr& v) { return v; }

template <class T>
Var writeValue(const std::vector<T>& values)
{
    JsonArray::Ptr array = new JsonArray;
    for (const T& v : values)
        array->add(writeValue(v));
    return array;
}

// Whether a field still holds its start value ("never given").
template <class T>
bool isUnset(const T& v)
{
    if constexpr (std::is_same_v<T, bool>)
        return false;
    else if constexpr (std::is_arithmetic_v<T>)
        return v == static_cast<T>(-99999);
    else if constexpr (std::is_same_v<T, JsonObject::Ptr> || std::is_same_v<T, JsonArray::Ptr>)
        return v.isNull();
    else
        return v.empty();
}

// ---- fields ----

template <class Owner>
class Field {
public:
    Field(const char* key, unsigned flags, int place) : m_key(key), m_flags(flags), m_place(place) {}
    virtual ~Field() = default;

    // 0 when read or absent-and-optional; -1103 missing and required; -1104 bad value.
    int read(Owner& owner, const JsonObject& json) const
    {
        if (m_flags & WriteOnly)
            return OVARO_MSG_OK;
        // get() gives an empty value for a missing key and for null alike.
        const Var value = json.get(m_key);
        if (value.isEmpty())
            return (m_flags & Req) ? missingKey(m_key) : OVARO_MSG_OK;
        return readFrom(owner, value);
    }
    void write(const Owner& owner, JsonObject& json) const
    {
        if (!(m_flags & ReadOnly) && !((m_flags & OmitUnset) && unset(owner)))
            json.set(m_key, toVar(owner));
    }
    // 0 when a required key is present (and, for an object, its own required
    // keys are), else -1103 with the missing key's line; stores nothing.
    virtual int checkPresence(const JsonObject& json) const
    {
        if (!(m_flags & Req) || (m_flags & WriteOnly))
            return OVARO_MSG_OK;
        return json.get(m_key).isEmpty() ? missingKey(m_key) : OVARO_MSG_OK;
    }

    const std::string& key() const { return m_key; }
    int place() const { return m_place; }

protected:
    virtual int readFrom(Owner& owner, const Var& value) const = 0;
    virtual Var toVar(const Owner& owner) const = 0;
    virtual bool unset(const Owner&) const { return false; }

    std::string m_key;
    unsigned m_flags;
    int m_place;
};

// The keys of one JSON object, in read order, with their write order.
template <class Owner>
class Schema {
public:
    template <class... F>
    explicit Schema(F&&... fields)
    {
        (m_fields.push_back(std::make_unique<std::decay_t<F>>(std::forward<F>(fields))), ...);
        for (const auto& f : m_fields)
            m_writeOrder.push_back(f.get());
        std::stable_sort(m_writeOrder.begin(), m_writeOrder.end(),
                         [](const Field<Owner>* a, const Field<Owner>* b) { return a->place() < b->place(); });
    }
    Schema(Schema&&) = default;

    int read(Owner& owner, const JsonObject& json) const
    {
        for (const auto& f : m_fields) {
            int rc = f->read(owner, json);
            if (rc != OVARO_MSG_OK)
                return rc;
        }
        return OVARO_MSG_OK;
    }
    void write(const Owner& owner, JsonObject& json) const
    {
        for (const Field<Owner>* f : m_writeOrder)
            f->write(owner, json);
    }
    int checkPresence(const JsonObject& json) const
    {
        for (const auto& f : m_fields) {
            int rc = f->checkPresence(json);
            if (rc != OVARO_MSG_OK)
                return rc;
        }
        return OVARO_MSG_OK;
    }

private:
    std::vector<std::unique_ptr<Field<Owner>>> m_fields;
    std::vector<const Field<Owner>*> m_writeOrder;
};

// A value held in a member of the owner.
template <class Owner, class T>
class MemberField : public Field<Owner> {
public:
    MemberField(const char* key, T Owner::*member, unsigned flags, int place)
        : Field<Owner>(key, flags, place), m_member(member) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        return readValue(value, owner.*m_member) ? OVARO_MSG_OK : badValue(this->m_key);
    }
    Var toVar(const Owner& owner) const override { return writeValue(owner.*m_member); }
    bool unset(const Owner& owner) const override { return isUnset(owner.*m_member); }

private:
    T Owner::*m_member;
};

// A value reached through a record's get_x()/set_x() pair.
template <class Owner, class T, class Getter, class Setter>
class AccessorField : public Field<Owner> {
public:
    AccessorField(const char* key, Getter getter, Setter setter, unsigned flags, int place)
        : Field<Owner>(key, flags, place), m_getter(getter), m_setter(setter) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        T v = (owner.*m_getter)();
        if (!readValue(value, v))
            return badValue(this->m_key);
        (owner.*m_setter)(std::move(v));
        return OVARO_MSG_OK;
    }
    // The records' getters are not const-qualified; they only copy the value.
    Var toVar(const Owner& owner) const override { return writeValue((const_cast<Owner&>(owner).*m_getter)()); }
    bool unset(const Owner& owner) const override { return isUnset((const_cast<Owner&>(owner).*m_getter)()); }

private:
    Getter m_getter;
    Setter m_setter;
};

// A nested JSON object whose keys are fields of the same owner.
template <class Owner>
class ObjectField : public Field<Owner> {
public:
    ObjectField(const char* key, unsigned flags, int place, Schema<Owner>&& schema)
        : Field<Owner>(key, flags, place), m_schema(std::move(schema)) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        if (value.type() != typeid(JsonObject::Ptr) || value.extract<JsonObject::Ptr>().isNull())
            return badValue(this->m_key);
        const JsonObject& object = *value.extract<JsonObject::Ptr>();
        if (this->m_flags & CheckFirst) {
            int rc = m_schema.checkPresence(object);
            if (rc != OVARO_MSG_OK)
                return rc;
        }
        return m_schema.read(owner, object);
    }
    Var toVar(const Owner& owner) const override
    {
        JsonObject::Ptr object = newObject();
        m_schema.write(owner, *object);
        return object;
    }
    int checkPresence(const JsonObject& json) const override
    {
        int rc = Field<Owner>::checkPresence(json);
        if (rc != OVARO_MSG_OK || !(this->m_flags & Req))
            return rc;
        const Var value = json.get(this->m_key);
        if (value.type() != typeid(JsonObject::Ptr) || value.extract<JsonObject::Ptr>().isNull())
            return OVARO_MSG_OK; // the read reports the wrong type
        return m_schema.checkPresence(*value.extract<JsonObject::Ptr>());
    }

private:
    Schema<Owner> m_schema;
};

// A JSON object read into a record member with the record's own schema.
template <class Owner, class R>
class RecordField : public Field<Owner> {
public:
    RecordField(const char* key, R Owner::*member, const Schema<R>& schema, unsigned flags, int place)
        : Field<Owner>(key, flags, place), m_member(member), m_schema(schema) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        if (value.type() != typeid(JsonObject::Ptr) || value.extract<JsonObject::Ptr>().isNull())
            return badValue(this->m_key);
        return m_schema.read(owner.*m_member, *value.extract<JsonObject::Ptr>());
    }
    Var toVar(const Owner& owner) const override
    {
        JsonObject::Ptr object = newObject();
        m_schema.write(owner.*m_member, *object);
        return object;
    }

private:
    R Owner::*m_member;
    const Schema<R>& m_schema;
};

// A JSON array of objects appended to a vector of records.
template <class Owner, class R>
class RecordListField : public Field<Owner> {
public:
    RecordListField(const char* key, std::vector<R> Owner::*member, const Schema<R>& schema, unsigned flags,
                    int place)
        : Field<Owner>(key, flags, place), m_member(member), m_schema(schema) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        if (value.type() != typeid(JsonArray::Ptr) || value.extract<JsonArray::Ptr>().isNull())
            return badValue(this->m_key);
        const JsonArray& array = *value.extract<JsonArray::Ptr>();
        std::vector<R>& list = owner.*m_member;
        list.reserve(list.size() + array.size());
        for (std::size_t i = 0, n = array.size(); i < n; ++i) {
            JsonObject::Ptr item = array.getObject(static_cast<unsigned>(i));
            if (item.isNull())
                return badValue(this->m_key);
            R record;
            int rc = m_schema.read(record, *item);
            if (rc != OVARO_MSG_OK)
                return rc;
            list.push_back(std::move(record));
        }
        return OVARO_MSG_OK;
    }
    Var toVar(const Owner& owner) const override
    {
        JsonArray::Ptr array = new JsonArray;
        for (const R& record : owner.*m_member) {
            JsonObject::Ptr object = newObject();
            m_schema.write(record, *object);
            array->add(object);
        }
        return array;
    }
    bool unset(const Owner& owner) const override { return (owner.*m_member).empty(); }

private:
    std::vector<R> Owner::*m_member;
    const Schema<R>& m_schema;
};

// ---- the functions behind the one-line macros ----

// The member pointer of a base class's field, seen from the owner.
template <class Owner, class C, class T>
MemberField<Owner, T> key(const char* k, T C::*member, unsigned flags = Opt, int place = kDeclaredPlace)
{
    return MemberField<Owner, T>(k, static_cast<T Owner::*>(member), flags, place);
}

template <class Owner, class Getter, class Setter>
auto accessor(const char* k, Getter getter, Setter setter, unsigned flags = Opt, int place = kDeclaredPlace)
{
    using T = std::decay_t<decltype((std::declval<Owner&>().*getter)())>;
    return AccessorField<Owner, T, Getter, Setter>(k, getter, setter, flags, place);
}

template <class Owner, class... F>
ObjectField<Owner> object(const char* k, unsigned flags, F&&... fields)
{
    return ObjectField<Owner>(k, flags, kDeclaredPlace, Schema<Owner>(std::forward<F>(fields)...));
}

template <class Owner, class... F>
ObjectField<Owner> objectAt(const char* k, unsigned flags, int place, F&&... fields)
{
    return ObjectField<Owner>(k, flags, place, Schema<Owner>(std::forward<F>(fields)...));
}

template <class Owner, class C, class R>
RecordField<Owner, R> record(const char* k, R C::*member, const Schema<R>& schema, unsigned flags = Opt,
                             int place = kDeclaredPlace)
{
    return RecordField<Owner, R>(k, static_cast<R Owner::*>(member), schema, flags, place);
}

template <class Owner, class C, class R>
RecordListField<Owner, R> records(const char* k, std::vector<R> C::*member, const Schema<R>& schema,
                                  unsigned flags = Opt, int place = kDeclaredPlace)
{
    return RecordListField<Owner, R>(k, static_cast<std::vector<R> Owner::*>(member), schema, flags, place);
}

// ---- readers of the bodies written by hand ----
// They report like the lines: -1103 with the missing-key line for an absent
// or null key, -1104 with the wrong-type line for a value of another kind.

// A key counts as present when it holds a value other than null.
bool present(const JsonObject& object, const std::string& key);

// The first of keys that object lacks: its missing-key line and -1103.
int requireKeys(const JsonObject& object, std::initializer_list<const char*> keys);
int requireKeys(const JsonObject& object, const std::vector<std::string>& keys);

// The object, or array, under key.
int childObject(const JsonObject& object, const char* key, JsonObject::Ptr& out);
int childArray(const JsonObject& object, const char* key, JsonArray::Ptr& out);

// "Data" of a parsed message; -1101 when nothing was parsed.
int dataObject(const JsonObject::Ptr& root, JsonObject::Ptr& out);

// Element i of an array as an object; -1104 on the line of listKey otherwise.
int elementObject(const JsonArray& array, std::size_t i, const char* listKey, JsonObject::Ptr& out);

// A required value read into out (a list is appended to); out keeps its
// value when the key is absent or does not convert.
template <class T>
int readKey(const JsonObject& object, const char* key, T& out)
{
    if (!present(object, key))
        return missingKey(key);
    T value = out;
    if (!readValue(object.get(key), value))
        return badValue(key);
    out = std::move(value);
    return OVARO_MSG_OK;
}

// As readKey, but an absent key leaves out alone and gives 0.
template <class T>
int readOptionalKey(const JsonObject& object, const char* key, T& out)
{
    return present(object, key) ? readKey(object, key, out) : OVARO_MSG_OK;
}

} // namespace ovaro::msg

// ---- one line per key ----
#define OVARO_KEY(k, member, ...) ::ovaro::msg::key<Self>(k, &Self::member, ##__VA_ARGS__)
#define OVARO_GET(k, name, ...) ::ovaro::msg::accessor<Self>(k, &Self::get_##name, &Self::set_##name, ##__VA_ARGS__)
#define OVARO_OBJECT(k, flags, ...) ::ovaro::msg::object<Self>(k, flags, __VA_ARGS__)
#define OVARO_OBJECT_AT(k, flags, place, ...) ::ovaro::msg::objectAt<Self>(k, flags, place, __VA_ARGS__)
#define OVARO_DATA(flags, ...) ::ovaro::msg::object<Self>("Data", flags, __VA_ARGS__)
#define OVARO_RECORD(k, member, schema, ...) ::ovaro::msg::record<Self>(k, &Self::member, schema, ##__VA_ARGS__)
#define OVARO_RECORDS(k, member, schema, ...) ::ovaro::msg::records<Self>(k, &Self::member, schema, ##__VA_ARGS__)
#define OVARO_PAGE_REQUEST(flags)                                                                           \
    ::ovaro::msg::object<Self>("PageInfo", flags, ::ovaro::msg::key<Self>("Page", &OvaroPage::m_nPage, Req),    \
                               ::ovaro::msg::key<Self>("PageSize", &OvaroPage::m_nPageSize, Req))
#define OVARO_PAGE_REPLY(flags)                                                                             \
    ::ovaro::msg::object<Self>("PageInfo", flags, ::ovaro::msg::key<Self>("Page", &OvaroPage::m_nPage, Req),    \
                               ::ovaro::msg::key<Self>("Pages", &OvaroPage::m_nPages, Req),                     \
                               ::ovaro::msg::key<Self>("PageSize", &OvaroPage::m_nPageSize, Req),               \
                               ::ovaro::msg::key<Self>("SelfSize", &OvaroPage::m_nSelfSize, Req),               \
                               ::ovaro::msg::key<Self>("TotalSize", &OvaroPage::m_nTotalSize, Req))

// In the class body: declares parse(), toJson() and the key list.
#define OVARO_MESSAGE_BODY(Class)                                                                            \
public:                                                                                                     \
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;                              \
    int toJson() override;                                                                                  \
    static const ::ovaro::msg::Schema<Class>& bodySchema()

// In the .cpp: the key list, and parse()/toJson() over it.
#define OVARO_DEFINE_BODY(Class, Base, ...) OVARO_DEFINE_CHECKED_BODY(Class, Base, OVARO_MSG_OK, __VA_ARGS__)

// As OVARO_DEFINE_BODY, with check (an int expression over the parsed
// `root`) evaluated before the lines are read; a result other than 0 ends
// the parse with it.
#define OVARO_DEFINE_CHECKED_BODY(Class, Base, check, ...)                                                   \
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
        const int checked = (check);                                                                        \
        return checked != OVARO_MSG_OK ? checked : bodySchema().read(*this, *root);                         \
    }                                                                                                       \
    int Class::toJson()                                                                                     \
    {                                                                                                       \
        int rc = Base::toJson();                                                                            \
        bodySchema().write(*this, m_objJson);                                                               \
        return rc;                                                                                          \
    }

// A record's keys, listed once and shared by every message that carries it.
#define OVARO_DEFINE_RECORD_SCHEMA(function, Record, ...)                                                   \
    const ::ovaro::msg::Schema<Record>& function()                                                          \
    {                                                                                                       \
        using Self = Record;                                                                                \
        static const ::ovaro::msg::Schema<Self> schema(__VA_ARGS__);                                        \
        return schema;                                                                                      \
    }
