#pragma once
// The device login that a new LAN search request carries until the caller
// sets the operator's entries. The password has no built-in value: it is
// empty until the client applies a configured one.
#include <mutex>
#include <string>

class OvaroDeviceSearchSettings {
public:
    static OvaroDeviceSearchSettings& instance();

    std::string defaultUserName() const;
    std::string defaultPassword() const;
    void setDefaultUserName(const std::string& name);
    void setDefaultPassword(const std::string& password);

private:
    OvaroDeviceSearchSettings() = default;

    mutable std::mutex m_mutex;
    // The devices' factory account name.
    std::string m_strUserName = "admin";
    std::string m_strPassword;
};
