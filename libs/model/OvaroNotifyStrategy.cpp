#include "OvaroNotifyStrategy.h"

void OvaroLogResponse::add(const OvaroLog& log)
{
    m_vecLog.push_back(log);
}

void OvaroLogResponse::add(const std::vector<OvaroLog>& logs)
{
    if (&logs != &m_vecLog)
        m_vecLog = logs;
}
