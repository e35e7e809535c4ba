#include "OvaroGetDeviceMessage.h"
#include "DeviceMessageFields.h"

using namespace ovaro::msg;

namespace {

// A list of UIDs carried as [{"UID": uid}, ...]; an element without "UID"
// ends the read, the UIDs before it stay.
class UidObjectListField : public Field<OvaroGetDeviceRequestMessage> {
public:
    using Owner = OvaroGetDeviceRequestMessage;
    UidObjectListField(const char* key, unsigned flags, int place) : Field<Owner>(key, flags, place) {}

protected:
    int readFrom(Owner& owner, const Var& value) const override
    {
        JsonArray::Ptr array;
        if (!readValue(value, array))
            return badValue(m_key);
        for (std::size_t i = 0, n = array->size(); i < n; ++i) {
            JsonObject::Ptr element;
            int rc = ovaro::device::elementObject(*array, i, m_key.c_str(), element);
            std::string uid;
            if (rc == OVARO_MSG_OK)
                rc = ovaro::device::readKey(*element, "UID", uid);
            if (rc != OVARO_MSG_OK)
                return rc;
            owner.addDeviceInfo(uid);
        }
        return OVARO_MSG_OK;
    }
    Var toVar(const Owner& owner) const override
    {
        JsonArray::Ptr array = new JsonArray;
        for (const std::string& uid : owner.m_vecDeviceInfo) {
            JsonObject::Ptr element = newObject();
            element->set("UID", uid);
            array->add(element);
        }
        return array;
    }
    bool unset(const Owner& owner) const override { return owner.m_vecDeviceInfo.empty(); }
};

// Both objects are looked up before the keys of either.
int checkGetDevice(const JsonObject& root)
{
    using ovaro::device::requireKeysIn;
    int rc = requireKeysIn(root, {"Data"}, {"QueryInfo", "PageInfo"});
    if (rc == OVARO_MSG_OK)
        rc = requireKeysIn(root, {"Data", "QueryInfo"},
                           {"UserID", "OrgID", "DeviceType", "DeviceState", "DeviceName", "AccessProtocol"});
    if (rc == OVARO_MSG_OK)
        rc = requireKeysIn(root, {"Data", "PageInfo"}, {"Page", "PageSize"});
    return rc;
}

} // namespace

OvaroGetDeviceRequestMessage::OvaroGetDeviceRequestMessage()
    : m_nUserID(-99999), m_nOrgID(-99999), m_nDeviceType(-99999), m_nDeviceState(-99999), m_nAccessProtocol(-99999),
      m_bIsShowSubOrg(false), m_nPage(-99999), m_nPageSize(-99999)
{
    m_strCmd = "get_device";
}

OvaroGetDeviceRequestMessage::~OvaroGetDeviceRequestMessage() = default;

// "IsShowSubOrg" is read first and written after the filters.
OVARO_DEFINE_CHECKED_BODY(OvaroGetDeviceRequestMessage, OvaroRequestMessage,
    checkGetDevice(*root),
    OVARO_DATA(Req,
        OVARO_OBJECT("QueryInfo", Req,
            OVARO_KEY("IsShowSubOrg", m_bIsShowSubOrg, Opt, 7),
            OVARO_KEY("UserID", m_nUserID, Req, 1),
            OVARO_KEY("OrgID", m_nOrgID, Req, 2),
            OVARO_KEY("DeviceType", m_nDeviceType, Req, 3),
            OVARO_KEY("DeviceState", m_nDeviceState, Req, 4),
            OVARO_KEY("DeviceName", m_strDeviceName, Req, 5),
            OVARO_KEY("AccessProtocol", m_nAccessProtocol, Req, 6),
            OVARO_RECORDS("DeviceUIDList", m_vecDeviceUID, ovaro::device::deviceUidSchema(), OmitUnset, 8),
            UidObjectListField("DeviceInfoList", OmitUnset, 9)),
        OVARO_OBJECT("PageInfo", Req,
            OVARO_KEY("Page", m_nPage, Req),
            OVARO_KEY("PageSize", m_nPageSize, Req))))

OvaroGetDeviceResponseMessage::OvaroGetDeviceResponseMessage()
{
    m_strCmd = "get_device";
}

OvaroGetDeviceResponseMessage::~OvaroGetDeviceResponseMessage() = default;

int OvaroGetDeviceResponseMessage::parse(const std::string& text, Poco::JSON::Object::Ptr root)
{
    return _parse(text, root);
}

int OvaroGetDeviceResponseMessage::toJson()
{
    OvaroResponseMessage::toJson();
    return _toJson(m_objJson);
}
