#pragma once
#include <string>

// What the SDK keeps of one connection that it logged in: the credentials
// and the server it logged in to (for the re-login after a reconnection) and
// the progress of that re-login. The password is kept for the re-login only
// and is never logged.
class TQPClientLoginParam
{
public:
    TQPClientLoginParam() = default;
    virtual ~TQPClientLoginParam() = default;

    void setHandle(long v) { m_handle = v; }
    long getHandle() const { return m_handle; }
    void setRequestTime(unsigned v) { m_requestTime = v; }
    unsigned getRequestTime() const { return m_requestTime; }
    void setCSeq(unsigned v) { m_cseq = v; }
    unsigned getCSeq() const { return m_cseq; }
    void setUserName(const std::string& v) { m_userName = v; }
    // The text up to its first NUL character.
    std::string getUserName() const { return std::string(m_userName.c_str()); }
    void setPassword(const std::string& v) { m_password = v; }
    std::string getPassword() const { return m_password; }
    void setAuthenticationType(const int& v) { m_authenticationType = v; }
    int getAuthenticationType() const { return m_authenticationType; }

    // The server address as the caller gave it, the port of the attempt
    // that succeeded and whether that attempt used SSL.
    void setAddress(const std::string& v) { m_address = v; }
    const std::string& getAddress() const { return m_address; }
    void setPort(int v) { m_port = v; }
    int getPort() const { return m_port; }
    void setCallerPort(int v) { m_callerPort = v; }
    int getCallerPort() const { return m_callerPort; }
    void setUseSSL(bool v) { m_useSSL = v; }
    bool getUseSSL() const { return m_useSSL; }

    // Copies the fields a re-login step may change (and reads) between two
    // records of the same connection.
    void copyProgressFrom(const TQPClientLoginParam& other)
    {
        m_handle = other.m_handle;
        m_cseq = other.m_cseq;
        m_requestTime = other.m_requestTime;
        m_userName = other.m_userName;
        m_password = other.m_password;
        m_authenticationType = other.m_authenticationType;
        m_address = other.m_address;
        m_port = other.m_port;
        m_callerPort = other.m_callerPort;
        m_useSSL = other.m_useSSL;
    }

private:
    long m_handle = 0;
    unsigned m_requestTime = 0;
    unsigned m_cseq = 0;
    std::string m_userName;
    std::string m_password;
    int m_authenticationType = 0;
    std::string m_address;
    int m_port = 0;
    int m_callerPort = 0;
    bool m_useSSL = false;
};
