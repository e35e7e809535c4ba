#include "OvaroPrivilegeSet.h"

void OvaroPrivilegeInfo::addMenuPrivilegeID(int id)
{
    m_vecMenuPrivilegeID.push_back(id);
}

void OvaroPrivilegeInfo::addMenuPrivilegeID(const std::vector<int>& ids)
{
    if (&ids != &m_vecMenuPrivilegeID)
        m_vecMenuPrivilegeID = ids;
}

std::vector<int>& OvaroPrivilegeInfo::getMenuPrivilegeID()
{
    return m_vecMenuPrivilegeID;
}

void OvaroPrivilegeInfo::addUserMenuPrivilege(const OvaroUserMenuPrivilege& privilege)
{
    m_vecUserMenuPrivilege.push_back(privilege);
}

void OvaroPrivilegeInfo::addUserMenuPrivilege(const std::vector<OvaroUserMenuPrivilege>& privileges)
{
    if (&privileges != &m_vecUserMenuPrivilege)
        m_vecUserMenuPrivilege = privileges;
}

std::vector<OvaroUserMenuPrivilege>& OvaroPrivilegeInfo::getUserMenuPrivilege()
{
    return m_vecUserMenuPrivilege;
}

void OvaroPrivilegeInfo::addChannelPrivilegeID(int channel, int privilege)
{
    m_mapChannelPrivilegeID[channel].push_back(privilege);
}

void OvaroPrivilegeInfo::addChannelPrivilegeID(int channel, const std::vector<int>& privileges)
{
    auto& slot = m_mapChannelPrivilegeID[channel];
    if (&slot != &privileges)
        slot = privileges;
}

int OvaroPrivilegeInfo::getChannelPrivilegeID(ChannelPrivilegeMap& out) const
{
    if (&out != &m_mapChannelPrivilegeID)
        out = m_mapChannelPrivilegeID;
    return static_cast<int>(m_mapChannelPrivilegeID.size());
}

int OvaroPrivilegeInfo::getChannelPrivilegeID(int channel, std::vector<int>& out) const
{
    auto it = m_mapChannelPrivilegeID.find(channel);
    if (it == m_mapChannelPrivilegeID.end()) {
        out.clear();
        return -1;
    }
    if (&out != &it->second)
        out = it->second;
    return 0;
}

std::vector<int>& OvaroPrivilegeInfo::getChannel()
{
    m_vecChannel.clear();
    for (const auto& entry : m_mapChannelPrivilegeID)
        m_vecChannel.push_back(entry.first);
    return m_vecChannel;
}

void OvaroPrivilegeInfo::removeChannelPrivilegeByID(int channel)
{
    m_mapChannelPrivilegeID.erase(channel);
}

void OvaroPrivilegeInfo::addPersonGroup(int id)
{
    m_vecPersonGroupID.push_back(id);
}

void OvaroPrivilegeInfo::setPersonGroupList(const std::vector<int>& ids)
{
    if (&ids != &m_vecPersonGroupID)
        m_vecPersonGroupID = ids;
}

std::vector<int>& OvaroPrivilegeInfo::getPersonGroupList()
{
    return m_vecPersonGroupID;
}

void OvaroPrivilegeInfo::addPersonGroupInfo(const ST_MSGPersonGroupIDInfo& info)
{
    m_vecPersonGroupInfo.push_back(info);
}
