#include "OvaroDeviceInfo.h"
#include "DeviceMessageFields.h"

using namespace ovaro::device;
using ovaro::msg::newObject;
using ovaro::msg::writeValue;

namespace ovaro::device {

namespace {

// "ActiveRegister" is a JSON boolean over the record's integer field.
int readActiveRegister(const JsonObject& object, OvaroDevice& device)
{
    if (!present(object, "ActiveRegister"))
        return OVARO_MSG_OK;
    bool active = false;
    if (!msg::readValue(object.get("ActiveRegister"), active))
        return msg::badValue("ActiveRegister");
    device.active_register = active ? 1 : 0;
    return OVARO_MSG_OK;
}

int readLoadBalance(const JsonObject& object, OvaroDevice& device)
{
    if (!present(object, "LoadBalance"))
        return OVARO_MSG_OK;
    int rc = requireKeys(object, {"NruId", "DozId", "IAUId"});
    if (rc == OVARO_MSG_OK)
        rc = readSet<OvaroDevice, int>(object, "LoadBalance", device, &OvaroDevice::set_load_balance);
    if (rc == OVARO_MSG_OK)
        rc = readSet<OvaroDevice, int>(object, "NruId", device, &OvaroDevice::set_nru_id);
    if (rc == OVARO_MSG_OK)
        rc = readSet<OvaroDevice, int>(object, "DozId", device, &OvaroDevice::set_doz_id);
    if (rc == OVARO_MSG_OK)
        rc = readSet<OvaroDevice, int>(object, "IAUId", device, &OvaroDevice::set_iau_id);
    return rc;
}

} // namespace

int readDevice(const JsonObject& object, OvaroDevice& device)
{
    int rc = requireKeys(object, {"Name", "UID", "AuthName", "AuthPwd", "IP", "Port", "MAC", "Site", "State", "OrgID",
                                  "TypeID", "ChannelNum", "AccessProtocol", "CtrlPort", "HttpPort", "Model", "Version"});
    using D = OvaroDevice;
    using S = std::string;
    // "CtrlPort" names the same field as "Port" and is read after it, so its value is the one kept.
    const auto steps = {
        +[](const JsonObject& o, D& d) { return readSet<D, S>(o, "Name", d, &D::set_device_name); },
        +[](const JsonObject& o, D& d) { return readSet<D, S>(o, "UID", d, &D::set_device_uid); },
        +[](const JsonObject& o, D& d) { return readSet<D, S>(o, "AuthName", d, &D::set_device_authname); },
        +[](const JsonObject& o, D& d) { return readSet<D, S>(o, "AuthPwd", d, &D::set_device_authpassword); },
        +[](const JsonObject& o, D& d) { return readSet<D, S>(o, "IP", d, &D::set_device_ip); },
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "Port", d, &D::set_device_port); },
        +[](const JsonObject& o, D& d) { return readSet<D, S>(o, "MAC", d, &D::set_device_mac); },
        +[](const JsonObject& o, D& d) { return readSet<D, S>(o, "Site", d, &D::set_site); },
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "State", d, &D::set_device_state); },
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "OrgID", d, &D::set_group_id); },
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "TypeID", d, &D::set_device_type_id); },
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "ChannelNum", d, &D::set_input_number); },
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "AccessProtocol", d, &D::set_access_protocol); },
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "CtrlPort", d, &D::set_device_port); },
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "HttpPort", d, &D::set_http_port); },
        +[](const JsonObject& o, D& d) { return readSet<D, S>(o, "Model", d, &D::set_device_model); },
        +[](const JsonObject& o, D& d) { return readSet<D, S>(o, "Version", d, &D::set_device_version); },
        // Optional keys.
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "Updating", d, &D::set_updating, false); },
        +[](const JsonObject& o, D& d) { return readSet<D, S>(o, "UpdatePackage", d, &D::set_updatePackage, false); },
        +[](const JsonObject& o, D& d) { return readSet<D, bool>(o, "CheckDevTypeflag", d, &D::set_checkDevType, false); },
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "AIDetectType", d, &D::set_ai_detect, false); },
        +[](const JsonObject& o, D& d) { return readActiveRegister(o, d); },
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "CapabilityCode", d, &D::set_capability_code, false); },
        +[](const JsonObject& o, D& d) { return readSet<D, S>(o, "DeviceProvider", d, &D::set_device_provider, false); },
        +[](const JsonObject& o, D& d) { return readSet<D, int>(o, "ID", d, &D::set_id, false); },
        +[](const JsonObject& o, D& d) { return readLoadBalance(o, d); },
    };
    for (auto step : steps) {
        if (rc != OVARO_MSG_OK)
            break;
        rc = step(object, device);
    }
    return rc;
}

JsonObject::Ptr writeDevice(OvaroDevice& d)
{
    JsonObject::Ptr o = newObject();
    o->set("Name", d.get_device_name());
    o->set("UID", d.get_device_uid());
    o->set("AuthName", d.get_device_authname());
    o->set("AuthPwd", d.get_device_authpassword());
    o->set("IP", d.get_device_ip());
    o->set("Port", d.get_device_port());
    o->set("MAC", d.get_device_mac());
    o->set("Site", d.get_site());
    o->set("State", d.get_device_state());
    o->set("TypeID", d.get_device_type_id());
    o->set("ChannelNum", d.get_input_number());
    o->set("AccessProtocol", d.get_access_protocol());
    o->set("CtrlPort", d.get_device_port());
    o->set("HttpPort", d.get_http_port());
    o->set("Model", d.get_device_model());
    o->set("Version", d.get_device_version());
    // A device that the platform has not numbered yet goes out without "ID".
    if (d.get_id() > 0)
        o->set("ID", d.get_id());
    if (d.get_load_balance() >= 0) {
        o->set("LoadBalance", d.get_load_balance());
        o->set("NruId", d.get_nru_id());
        o->set("DozId", d.get_doz_id());
        o->set("IAUId", d.get_iau_id());
    }
    o->set("OrgID", d.get_group_id());
    o->set("Updating", d.get_updating());
    o->set("UpdatePackage", d.get_updatePackage());
    o->set("CheckDevTypeflag", d.get_checkDevType());
    o->set("AIDetectType", d.get_ai_detect());
    o->set("ActiveRegister", d.active_register == 1);
    o->set("CapabilityCode", d.get_capability_code());
    o->set("DeviceProvider", d.get_device_provider());
    return o;
}

} // namespace ovaro::device

OvaroDeviceInfo::OvaroDeviceInfo()
    : m_nPage(-99999), m_nPages(-99999), m_nPageSize(-99999), m_nSelfSize(-99999), m_nTotalSize(-99999),
      m_nTotalOnlineSize(-99999), m_nTotalOfflineSize(-99999)
{
}

void OvaroDeviceInfo::addDevice(OvaroDevice& device)
{
    m_vecDevice.push_back(device);
}

void OvaroDeviceInfo::setDevice(std::vector<OvaroDevice>& devices)
{
    if (&devices != &m_vecDevice)
        m_vecDevice = devices;
}

int OvaroDeviceInfo::getDevice(std::vector<OvaroDevice>& out)
{
    if (&out != &m_vecDevice)
        out = m_vecDevice;
    return static_cast<int>(m_vecDevice.size());
}

int OvaroDeviceInfo::_parse(const std::string&, Poco::JSON::Object::Ptr root)
{
    JsonObject::Ptr data;
    int rc = dataObject(root, data);
    if (rc != OVARO_MSG_OK)
        return rc;
    rc = requireKeys(*data, {"PageInfo", "TotalOnlineSize", "TotalOfflineSize", "DeviceList"});
    JsonObject::Ptr page;
    if (rc == OVARO_MSG_OK)
        rc = childObject(*data, "PageInfo", page);
    if (rc == OVARO_MSG_OK)
        rc = requireKeys(*page, {"Page", "Pages", "PageSize", "SelfSize", "TotalSize"});
    JsonArray::Ptr list;
    if (rc == OVARO_MSG_OK)
        rc = childArray(*data, "DeviceList", list);
    if (rc != OVARO_MSG_OK)
        return rc;

    // The figures are read in full or not at all.
    int figures[7] = {m_nPage, m_nPages, m_nPageSize, m_nSelfSize, m_nTotalSize, m_nTotalOnlineSize,
                      m_nTotalOfflineSize};
    const char* keys[7] = {"Page", "Pages", "PageSize", "SelfSize", "TotalSize", "TotalOnlineSize", "TotalOfflineSize"};
    for (int i = 0; i < 7; ++i) {
        rc = readKey(i < 5 ? *page : *data, keys[i], figures[i]);
        if (rc != OVARO_MSG_OK)
            return rc;
    }
    m_nPage = figures[0];
    m_nPages = figures[1];
    m_nPageSize = figures[2];
    m_nSelfSize = figures[3];
    m_nTotalSize = figures[4];
    m_nTotalOnlineSize = figures[5];
    m_nTotalOfflineSize = figures[6];

    for (std::size_t i = 0, n = list->size(); i < n; ++i) {
        JsonObject::Ptr element;
        rc = elementObject(*list, i, "DeviceList", element);
        if (rc != OVARO_MSG_OK)
            return rc;
        OvaroDevice device;
        rc = readDevice(*element, device);
        if (rc != OVARO_MSG_OK)
            return rc;
        addDevice(device);
    }
    return OVARO_MSG_OK;
}

int OvaroDeviceInfo::_toJson(Poco::JSON::Object& root)
{
    JsonObject::Ptr page = newObject();
    page->set("Page", m_nPage);
    page->set("Pages", m_nPages);
    page->set("PageSize", m_nPageSize);
    page->set("SelfSize", m_nSelfSize);
    page->set("TotalSize", m_nTotalSize);
    JsonArray::Ptr list = new JsonArray;
    for (OvaroDevice& device : m_vecDevice)
        list->add(writeDevice(device));
    JsonObject::Ptr data = newObject();
    data->set("PageInfo", page);
    data->set("TotalOnlineSize", m_nTotalOnlineSize);
    data->set("TotalOfflineSize", m_nTotalOfflineSize);
    data->set("DeviceList", list);
    root.set("Data", data);
    return OVARO_MSG_OK;
}
