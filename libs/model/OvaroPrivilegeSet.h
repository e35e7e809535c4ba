#pragma once
// The privilege set that the add and modify requests of roles and users carry,
// and the settings of one network card of a device.

#include "OvaroLoginTypes.h"
#include "OvaroRecord.h"
#include "OvaroUser.h"

class OvaroPrivilegeInfo {
public:
    using ChannelPrivilegeMap = std::map<int, std::vector<int>>;

    std::vector<ST_MSGPersonGroupIDInfo> m_vecPersonGroupInfo;

    void addMenuPrivilegeID(int id);
    void addMenuPrivilegeID(const std::vector<int>& ids);
    std::vector<int>& getMenuPrivilegeID();

    void addUserMenuPrivilege(const OvaroUserMenuPrivilege& privilege);
    void addUserMenuPrivilege(const std::vector<OvaroUserMenuPrivilege>& privileges);
    std::vector<OvaroUserMenuPrivilege>& getUserMenuPrivilege();

    void addChannelPrivilegeID(int channel, int privilege);
    void addChannelPrivilegeID(int channel, const std::vector<int>& privileges);
    int getChannelPrivilegeID(ChannelPrivilegeMap& out) const;
    // 0 when the channel has an entry, -1 when not; `out` is emptied either way
    // before the entry is copied.
    int getChannelPrivilegeID(int channel, std::vector<int>& out) const;
    // The channel ids of the map in ascending order, rebuilt on every call.
    std::vector<int>& getChannel();
    void removeChannelPrivilegeByID(int channel);

    void addPersonGroup(int id);
    void setPersonGroupList(const std::vector<int>& ids);
    std::vector<int>& getPersonGroupList();

    void addPersonGroupInfo(const ST_MSGPersonGroupIDInfo& info);

private:
    std::vector<int> m_vecMenuPrivilegeID;
    std::vector<OvaroUserMenuPrivilege> m_vecUserMenuPrivilege;
    ChannelPrivilegeMap m_mapChannelPrivilegeID;
    std::vector<int> m_vecChannel;
    std::vector<int> m_vecPersonGroupID;
};

// One network card of a device, as "HostNetworkList" carries it.
struct OvaroHostNetwork {
    int m_nNetId = ovaro::kUnset;
    int m_nWorkingType = ovaro::kUnset;
    bool m_bDHCP = false;
    std::string m_strLocalIp;
    std::string m_strLocalSubnetMask;
    std::string m_strGateway;
    std::string m_strPrimaryDNSIp;
    std::string m_strSpareDNSIp;
    int m_nIPProtoVer = ovaro::kUnset;
};
