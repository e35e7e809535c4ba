#pragma once
// "start_search_device" and "stop_search_device": a LAN search by the
// platform over address ranges, with a trial login on every device found.
#include "OvaroMessage.h"

#include <string>
#include <utility>
#include <vector>

class OvaroStartSearchRequestMessage : public OvaroRequestMessage {
public:
    // Starts with the configured default login (OvaroDeviceSearchSettings).
    OvaroStartSearchRequestMessage();
    ~OvaroStartSearchRequestMessage() override;
    // 0, -1103 ("User" or "Pwd" missing), -1 (a list missing or no array),
    // -1104 (a value of the wrong kind).
    int parse(const std::string& text, Poco::JSON::Object::Ptr root) override;
    int toJson() override;

    // first: the first address ("Begin"), second: the last ("End").
    void addIPRange(std::pair<std::string, std::string>& range) { m_vecIPRange.push_back(range); }
    void addProtocolID(int id) { m_vecProtocolID.push_back(id); }
    int getProtocolIDList(std::vector<int>& out)
    {
        if (&out != &m_vecProtocolID)
            out = m_vecProtocolID;
        return static_cast<int>(m_vecProtocolID.size());
    }

    std::string m_strUser;
    std::string m_strPwd;
    std::vector<std::pair<std::string, std::string>> m_vecIPRange;
    std::vector<int> m_vecProtocolID;
};

class OvaroStartSearchResponseMessage : public OvaroResponseMessage {
public:
    OvaroStartSearchResponseMessage();
    ~OvaroStartSearchResponseMessage() override;
};

class OvaroStopSearchRequestMessage : public OvaroRequestMessage {
public:
    OvaroStopSearchRequestMessage();
    ~OvaroStopSearchRequestMessage() override;
};

class OvaroStopSearchResponseMessage : public OvaroResponseMessage {
public:
    OvaroStopSearchResponseMessage();
    ~OvaroStopSearchResponseMessage() override;
};
