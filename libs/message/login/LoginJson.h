#pragma once
// Reading helpers of the login, user, role and organisation messages. Their
// bodies test the presence of their required keys before they store anything,
// and count an object of another kind as missing: requirePath and KeyCheck
// do those tests, the readers below take single values and fail with a code
// instead of throwing.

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

// Tests each step of path from root, as KeyCheck does: for a body whose
// presence tests (OVARO_DATA(Req | CheckFirst, ...)) follow its lines, so that
// an object of another kind along that path counts as missing, too.
int requirePath(const JsonObject& root, std::initializer_list<const char*> path);

// The object under key: -1103 when absent, null or not an object.
int takeObject(const JsonObject& parent, const char* key, JsonObject::Ptr& out);
// The array under key: -1103 when absent or null, -1104 when not an array.
using msg::childArray;
using msg::elementObject;

// A required value: -1103 when absent or null, -1104 when it does not
// convert; a list replaces what out held.
template <class T>
int takeValue(const JsonObject& object, const char* key, T& out)
{
    T value{};
    int rc = msg::readKey(object, key, value);
    if (rc == OVARO_MSG_OK)
        out = std::move(value);
    return rc;
}

// An optional value: left unchanged when absent or null.
template <class T>
int takeOptional(const JsonObject& object, const char* key, T& out)
{
    return msg::present(object, key) ? takeValue(object, key, out) : OVARO_MSG_OK;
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
