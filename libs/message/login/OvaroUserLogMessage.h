#pragma once
// The operation log: "add_user_log" stores one entry, "get_user_log" reads a
// page of entries filtered by time range, keyword, user and operation kinds.

#include "LoginJson.h"
#include "OvaroMessage.h"
#include "OvaroNotifyStrategy.h"

#include <vector>

class OvaroAddUserLogRequestMessage : public OvaroRequestMessage {
public:
    OvaroAddUserLogRequestMessage();
    ~OvaroAddUserLogRequestMessage() override;

    void setLog(const OvaroLog& log) { m_log = log; }
    OvaroLog getLog() const { return m_log; }

    OvaroLog m_log;

    OVARO_MESSAGE_BODY(OvaroAddUserLogRequestMessage);
};

class OvaroAddUserLogResponseMessage : public OvaroResponseMessage {
public:
    OvaroAddUserLogResponseMessage();
    ~OvaroAddUserLogResponseMessage() override;
};

// Carries its own page and page size; the OvaroPage figures stay unset.
class OvaroGetUserLogRequestMessage : public OvaroRequestMessage, public OvaroPage {
public:
    OvaroGetUserLogRequestMessage();
    ~OvaroGetUserLogRequestMessage() override;

    const std::string& getBeginTime() const { return m_strBeginTime; }
    void setBeginTime(const std::string& v) { m_strBeginTime = v; }
    const std::string& getEndTime() const { return m_strEndTime; }
    void setEndTime(const std::string& v) { m_strEndTime = v; }
    const std::string& getKeyword() const { return m_strKeyword; }
    void setKeyword(const std::string& v) { m_strKeyword = v; }
    const std::string& getUserName() const { return m_strUserName; }
    void setUserName(const std::string& v) { m_strUserName = v; }
    int getPage() const { return m_nQueryPage; }
    void setPage(int v) { m_nQueryPage = v; }
    int getPageSize() const { return m_nQueryPageSize; }
    void setPageSize(int v) { m_nQueryPageSize = v; }

    void addLogTypeOptionID(int id) { m_vecLogTypeOptionID.push_back(id); }
    void setLogTypeOptionIDList(const std::vector<int>& ids) { m_vecLogTypeOptionID = ids; }
    int getLogTypeOptionIDList(std::vector<int>& out) const
    {
        out = m_vecLogTypeOptionID;
        return static_cast<int>(out.size());
    }

    std::string m_strBeginTime;
    std::string m_strEndTime;
    std::string m_strKeyword;
    std::string m_strUserName;
    int m_nQueryPage = -99999;
    int m_nQueryPageSize = -99999;
    std::vector<int> m_vecLogTypeOptionID;

    // parse() gives -1 (not -1103) when "LogTypeOptionIDList" is absent or
    // not an array; the ids stay appended when a later key is missing.
    OVARO_MESSAGE_BODY(OvaroGetUserLogRequestMessage);
};

class OvaroGetUserLogResponseMessage : public OvaroResponseMessage, public OvaroPage {
public:
    OvaroGetUserLogResponseMessage();
    ~OvaroGetUserLogResponseMessage() override;

    void add(const OvaroLog& log) { m_vecLog.push_back(log); }
    std::vector<OvaroLog> getLogList() const { return m_vecLog; }

    std::vector<OvaroLog> m_vecLog;

    // parse() gives -1 when "LogList" is not an array; the entries before a
    // failing one stay.
    OVARO_MESSAGE_BODY(OvaroGetUserLogResponseMessage);
};
