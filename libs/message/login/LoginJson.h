#pragma once
// Reading helpers of the login, user, role and organisation messages. Their
// bodies test the presence of every required key of one level before they
// store anything of that level; KeyCheck does those tests, the readers below
// take single values and fail with a code instead of throwing.

#include "OvaroMessageFields.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace ovaro::login {

using msg::JsonArray;
using msg::JsonObject;

// Presence tests of required keys along paths of nested objects, stopping at
// the first failure: a missing (or null) key, or a path step that is not an
// object, gives the missing-key line and -1103.
class KeyCheck {
public:
    explicit KeyCheck(const JsonObject& root) : m_root(root) {}

    // Tests `keys`, in order, in the object reached from the root by `path`.
    KeyCheck& keys(std::initializer_list<const char*> path, std::initializer_list<const char*> keys);
    int result() const { return m_rc; }

private:
    const JsonObject& m_root;
    int m_rc = OVARO_MSG_OK;
};

// The object under key: -1103 when absent, null or not an object.
int takeObject(const JsonObject& parent, const char* key, JsonObject::Ptr& out);
// The array under key, with the same codes.
int takeArray(const JsonObject& parent, const char* key, JsonArray::Ptr& out);
using msg::elementObject;

// A required value: -1103 when absent or null, -1104 when it does not convert.
template <class T>
int takeValue(const JsonObject& object, const char* key, T& out)
{
    if (!object.has(key) || object.isNull(key))
        return msg::missingKey(key);
    T value{};
    if (!msg::readValue(object.get(key), value))
        return msg::badValue(key);
    out = std::move(value);
    return OVARO_MSG_OK;
}

// An optional value: left unchanged when absent or null.
template <class T>
int takeOptional(const JsonObject& object, const char* key, T& out)
{
    if (!object.has(key) || object.isNull(key))
        return OVARO_MSG_OK;
    return takeValue(object, key, out);
}

// The five figures of a reply's "PageInfo" ("Page", "Pages", "PageSize",
// "SelfSize", "TotalSize"), all read before any is returned.
int readPageFigures(const JsonObject& pageInfo, int (&figures)[5]);
JsonObject::Ptr writePageFigures(int page, int pages, int pageSize, int selfSize, int totalSize);

// "Data" / nested / "ID", each tested before the id is read.
int takeNestedId(const JsonObject::Ptr& root, const char* nested, int& id);

// The root's "Data" object.
inline int takeData(const JsonObject::Ptr& root, JsonObject::Ptr& data)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    return takeObject(*root, "Data", data);
}

} // namespace ovaro::login

// In the class body of a message whose parse() tests its required keys
// before it reads: OVARO_MESSAGE_BODY plus the test function.
#define LOGIN_CHECKED_BODY(Class)                                                                           \
    OVARO_MESSAGE_BODY(Class);                                                                              \
    static int checkKeys(const Poco::JSON::Object& root)

// OVARO_DEFINE_BODY whose parse() first runs Class::checkKeys(root), so a
// missing key leaves the message as it was.
#define LOGIN_DEFINE_CHECKED_BODY(Class, Base, ...)                                                         \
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
        int rc = checkKeys(*root);                                                                          \
        return rc != OVARO_MSG_OK ? rc : bodySchema().read(*this, *root);                                   \
    }                                                                                                       \
    int Class::toJson()                                                                                     \
    {                                                                                                       \
        int rc = Base::toJson();                                                                            \
        bodySchema().write(*this, m_objJson);                                                               \
        return rc;                                                                                          \
    }

// The key list and toJson() of a message whose parse() is written by hand.
#define LOGIN_DEFINE_WRITTEN_BODY(Class, Base, ...)                                                         \
    const ::ovaro::msg::Schema<Class>& Class::bodySchema()                                                  \
    {                                                                                                       \
        using Self = Class;                                                                                 \
        static const ::ovaro::msg::Schema<Self> schema(__VA_ARGS__);                                        \
        return schema;                                                                                      \
    }                                                                                                       \
    int Class::toJson()                                                                                     \
    {                                                                                                       \
        int rc = Base::toJson();                                                                            \
        bodySchema().write(*this, m_objJson);                                                               \
        return rc;                                                                                          \
    }
