#pragma once
#include "ITQPClientTransaction.h"

#include <string>

class OvaroLoginRequestMessage;

// Opens a logged-in connection to a server unit ("get_login_key", then
// "user_login" with the enciphered user name and the MD5 proof bound to the
// key) and closes it again. Made for one call. Its log lines name the user
// and the server, never the password.
class TQPClientLogin : public ITQPClientTransaction
{
public:
    static constexpr int CONNECT_BUDGET_MS = 10000;

    // With the SSL port table and the redirection on -4012.
    int login(char* address, int port, char* userName, char* password, long& loginHandle, long& userId,
              std::string& serverUid, int authenticationType, std::string socketName);
    // One attempt with the caller's SSL choice.
    int login(char* address, int port, char* userName, char* password, long& loginHandle, long& userId,
              std::string& serverUid, bool useSSL, int authenticationType, std::string socketName);
    int loginPrivate(char* address, int& port, char* userName, char* password, long& loginHandle, long& userId,
                     std::string& serverUid, int authenticationType, std::string socketName, bool useSSL);
    int loginServer(char* userName, char* password, long connection, long& userId, std::string& serverUid,
                    char* address, int authenticationType, int& port);
    int sendGetKeyReqMessage(long connection, const std::string& json);
    int sendLogoutMessage(long connection, const std::string& json);
    void logout(char* userName, long loginHandle, bool noWait);
    int logoutServer(char* userName, long loginHandle, bool noWait);

    // The login request of a user for a key: "User" and the proof in the
    // credential cipher, "Type" from the SDK's own UID, "Forced" true.
    static void fillLoginRequest(OvaroLoginRequestMessage& request, const std::string& userName,
                                 const std::string& password, const std::string& key, const std::string& address,
                                 int port, int authenticationType);
    // The "get_login_key" / "user_logout" message with its route extension
    // head (route type 1 or 2, this unit and the connection's local port).
    static int buildRoutedRequest(long connection, unsigned cseq, const std::string& json, unsigned char routeType,
                                  TQPMessage& message);

private:
    int sendRouted(long connection, const std::string& json, unsigned char routeType, const char* name);
};
