#include "OvaroUser.h"

#include <cmath>

void OvaroDeviceChannelPrivilege::AddDevice(const OvaroDevice& device)
{
    m_vecDevice.push_back(device);
}

void OvaroDeviceChannelPrivilege::AddDevice(const std::vector<OvaroDevice>& devices)
{
    if (&devices != &m_vecDevice)
        m_vecDevice = devices;
}

int OvaroDeviceChannelPrivilege::GetDevice(std::vector<OvaroDevice>& out) const
{
    if (&out != &m_vecDevice)
        out = m_vecDevice;
    return static_cast<int>(m_vecDevice.size());
}

void OvaroDeviceChannelPrivilege::AddChannel(int deviceId, const OvaroChannel& channel)
{
    m_mapDeviceChannel[deviceId].push_back(channel);
}

void OvaroDeviceChannelPrivilege::AddChannel(int deviceId, const std::vector<OvaroChannel>& channels)
{
    auto& slot = m_mapDeviceChannel[deviceId];
    if (&slot != &channels)
        slot = channels;
}

int OvaroDeviceChannelPrivilege::GetChannel(int deviceId, std::vector<OvaroChannel>& out) const
{
    auto it = m_mapDeviceChannel.find(deviceId);
    if (it == m_mapDeviceChannel.end()) {
        out.clear();
        return 0;
    }
    if (&out != &it->second)
        out = it->second;
    return static_cast<int>(out.size());
}

bool OvaroDeviceChannelPrivilege::SetChannel(int deviceId, const std::vector<OvaroChannel>& channels)
{
    auto it = m_mapDeviceChannel.find(deviceId);
    if (it == m_mapDeviceChannel.end())
        return false;
    if (&it->second != &channels)
        it->second = channels;
    return true;
}

void OvaroDeviceChannelPrivilege::AddChannelPrivilege(int channelId, const OvaroChannelPrivilege& privilege)
{
    m_mapChannelPrivilege[channelId].push_back(privilege);
}

void OvaroDeviceChannelPrivilege::AddChannelPrivilege(int channelId,
                                                      const std::vector<OvaroChannelPrivilege>& privileges)
{
    auto& slot = m_mapChannelPrivilege[channelId];
    if (&slot != &privileges)
        slot = privileges;
}

int OvaroDeviceChannelPrivilege::GetChannelPrivilege(int channelId, std::vector<OvaroChannelPrivilege>& out) const
{
    auto it = m_mapChannelPrivilege.find(channelId);
    if (it == m_mapChannelPrivilege.end()) {
        out.clear();
        return 0;
    }
    if (&out != &it->second)
        out = it->second;
    return static_cast<int>(out.size());
}

void OvaroDeviceChannelPrivilege::clear()
{
    m_vecDevice.clear();
    m_mapDeviceChannel.clear();
    m_mapChannelPrivilege.clear();
}

namespace ovaro {

bool holdsChannelPrivilege(const OvaroDeviceChannelPrivilege& privileges, int channelId, int kind)
{
    if (kind == 0)
        return true;
    std::vector<OvaroChannelPrivilege> held;
    privileges.GetChannelPrivilege(channelId, held);
    for (auto& privilege : held) {
        if (privilege.get_id() == kind)
            return true;
    }
    return false;
}

long long playbackLimitSeconds(float limitHours)
{
    if (!(limitHours > 0.00001f))
        return 0;
    // Rounded, so that a limit such as 2.05 h is not cut short by the float's
    // binary representation.
    return std::llround(static_cast<double>(limitHours) * 3600.0);
}

} // namespace ovaro
