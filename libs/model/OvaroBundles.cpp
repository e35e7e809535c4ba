#include "OvaroBundles.h"

namespace {

// The keyed-list rules shared by the bundles.
template <class Map, class Value>
void appendUnder(Map& map, int key, const Value& value)
{
    map[key].push_back(value);
}

template <class Map, class Vector>
void replaceUnder(Map& map, int key, const Vector& values)
{
    auto& slot = map[key];
    if (&slot != &values)
        slot = values;
}

template <class Map, class Vector>
int copyUnder(const Map& map, int key, Vector& out)
{
    auto it = map.find(key);
    if (it == map.end()) {
        out.clear();
        return -1;
    }
    if (&out != &it->second)
        out = it->second;
    return 0;
}

template <class Vector>
int copyAll(const Vector& from, Vector& out)
{
    if (&out != &from)
        out = from;
    return static_cast<int>(from.size());
}

} // namespace

void OvaroDeviceResponse::addDevice(const OvaroDevice& device)
{
    m_vecDevice.push_back(device);
}

void OvaroDeviceResponse::addDevice(const std::vector<OvaroDevice>& devices)
{
    if (&devices != &m_vecDevice)
        m_vecDevice = devices;
}

int OvaroDeviceResponse::getDevice(std::vector<OvaroDevice>& out) const
{
    return copyAll(m_vecDevice, out);
}

void OvaroRoleResponse::addRole(const OvaroRole& role)
{
    m_vecRole.push_back(role);
}

int OvaroRoleResponse::getRole(std::vector<OvaroRole>& out) const
{
    return copyAll(m_vecRole, out);
}

void OvaroRoleResponse::addMenuPrivilege(int id, const OvaroMenuPrivilege& privilege)
{
    appendUnder(m_mapMenuPrivilege, id, privilege);
}

void OvaroRoleResponse::addMenuPrivilege(int id, const std::vector<OvaroMenuPrivilege>& privileges)
{
    replaceUnder(m_mapMenuPrivilege, id, privileges);
}

int OvaroRoleResponse::getMenuPrivilege(int id, std::vector<OvaroMenuPrivilege>& out) const
{
    return copyUnder(m_mapMenuPrivilege, id, out);
}

void OvaroRoleResponse::addChannelPrivilege(int id, const OvaroChannelPrivilege& privilege)
{
    ovaro::appendChannelPrivilegeOnce(m_mapChannelPrivilege, id, privilege);
}

void OvaroRoleResponse::addChannelPrivilege(int id, const std::vector<OvaroChannelPrivilege>& privileges)
{
    replaceUnder(m_mapChannelPrivilege, id, privileges);
}

int OvaroRoleResponse::getChannelPrivilege(int id, std::vector<OvaroChannelPrivilege>& out) const
{
    return copyUnder(m_mapChannelPrivilege, id, out);
}

void OvaroUserResponse::addUser(const OvaroUser& user)
{
    m_vecUser.push_back(user);
}

int OvaroUserResponse::getUser(std::vector<OvaroUser>& out) const
{
    return copyAll(m_vecUser, out);
}

void OvaroUserResponse::addMenuPrivilege(int id, const ST_MSGUserMenuPrivilege& privilege)
{
    appendUnder(m_mapMenuPrivilege, id, privilege);
}

void OvaroUserResponse::addMenuPrivilege(int id, const std::vector<ST_MSGUserMenuPrivilege>& privileges)
{
    replaceUnder(m_mapMenuPrivilege, id, privileges);
}

int OvaroUserResponse::getMenuPrivilege(int id, std::vector<ST_MSGUserMenuPrivilege>& out) const
{
    return copyUnder(m_mapMenuPrivilege, id, out);
}

void OvaroUserResponse::addChannelPrivilege(int id, const OvaroChannelPrivilege& privilege)
{
    ovaro::appendChannelPrivilegeOnce(m_mapChannelPrivilege, id, privilege);
}

void OvaroUserResponse::addChannelPrivilege(int id, const std::vector<OvaroChannelPrivilege>& privileges)
{
    replaceUnder(m_mapChannelPrivilege, id, privileges);
}

int OvaroUserResponse::getChannelPrivilege(int id, std::vector<OvaroChannelPrivilege>& out) const
{
    return copyUnder(m_mapChannelPrivilege, id, out);
}

void OvaroGetDeviceChannelPrivilegeResponse::AddDevice(const std::vector<OvaroDevice>& devices)
{
    if (m_pDeviceList && m_pDeviceList != &devices)
        *m_pDeviceList = devices;
}

int OvaroGetDeviceChannelPrivilegeResponse::GetDevice(std::vector<OvaroDevice>& out) const
{
    if (!m_pDeviceList)
        return -1;
    return copyAll(*m_pDeviceList, out);
}

void OvaroGetDeviceChannelPrivilegeResponse::AddChannel(int deviceId, const OvaroChannel& channel)
{
    if (m_pMapDeviceChannel)
        appendUnder(*m_pMapDeviceChannel, deviceId, channel);
}

void OvaroGetDeviceChannelPrivilegeResponse::AddChannelPrivilege(int channelId, const OvaroChannelPrivilege& privilege)
{
    if (m_pMapChannelPrivilege)
        appendUnder(*m_pMapChannelPrivilege, channelId, privilege);
}

void OvaroGetDeviceChannelPrivilegeResponse::AddChannelPrivilege(int channelId,
                                                                 const std::vector<OvaroChannelPrivilege>& privileges)
{
    if (m_pMapChannelPrivilege)
        replaceUnder(*m_pMapChannelPrivilege, channelId, privileges);
}
