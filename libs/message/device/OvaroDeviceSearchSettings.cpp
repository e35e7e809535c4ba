#include "OvaroDeviceSearchSettings.h"

OvaroDeviceSearchSettings& OvaroDeviceSearchSettings::instance()
{
    static OvaroDeviceSearchSettings settings;
    return settings;
}

std::string OvaroDeviceSearchSettings::defaultUserName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strUserName;
}

std::string OvaroDeviceSearchSettings::defaultPassword() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strPassword;
}

void OvaroDeviceSearchSettings::setDefaultUserName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strUserName = name;
}

void OvaroDeviceSearchSettings::setDefaultPassword(const std::string& password)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strPassword = password;
}
