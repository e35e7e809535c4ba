#include "LoginJson.h"

namespace ovaro::login {

KeyCheck& KeyCheck::keys(std::initializer_list<const char*> path, std::initializer_list<const char*> keys)
{
    if (m_rc != OVARO_MSG_OK)
        return *this;
    const JsonObject* object = &m_root;
    JsonObject::Ptr hold;
    for (const char* step : path) {
        m_rc = takeObject(*object, step, hold);
        if (m_rc != OVARO_MSG_OK)
            return *this;
        object = hold.get();
    }
    m_rc = msg::requireKeys(*object, keys);
    return *this;
}

int requirePath(const JsonObject& root, std::initializer_list<const char*> path)
{
    return KeyCheck(root).keys(path, {}).result();
}

int takeObject(const JsonObject& parent, const char* key, JsonObject::Ptr& out)
{
    if (!parent.has(key) || parent.isNull(key) || !msg::readValue(parent.get(key), out) || out.isNull())
        return msg::missingKey(key);
    return OVARO_MSG_OK;
}

int takeNestedId(const JsonObject::Ptr& root, const char* nested, int& id)
{
    if (root.isNull())
        return OVARO_MSG_NOT_JSON;
    int rc = KeyCheck(*root).keys({}, {"Data"}).keys({"Data"}, {nested}).keys({"Data", nested}, {"ID"}).result();
    if (rc != OVARO_MSG_OK)
        return rc;
    return takeValue(*root->getObject("Data")->getObject(nested), "ID", id);
}

int readPageFigures(const JsonObject& pageInfo, int (&figures)[5])
{
    static const char* const keys[5] = {"Page", "Pages", "PageSize", "SelfSize", "TotalSize"};
    int read[5];
    for (int i = 0; i < 5; ++i) {
        int rc = takeValue(pageInfo, keys[i], read[i]);
        if (rc != OVARO_MSG_OK)
            return rc;
    }
    std::copy(read, read + 5, figures);
    return OVARO_MSG_OK;
}

JsonObject::Ptr writePageFigures(int page, int pages, int pageSize, int selfSize, int totalSize)
{
    JsonObject::Ptr object = msg::newObject();
    object->set("Page", page);
    object->set("Pages", pages);
    object->set("PageSize", pageSize);
    object->set("SelfSize", selfSize);
    object->set("TotalSize", totalSize);
    return object;
}

} // namespace ovaro::login
