#pragma once
#include <string>

// The reversible credential cipher shared with the platform's servers:
// RC4 under the shared key, then Base64 with a CR LF after every 72
// characters. The key is the "SharedKey" of section "Crypt" in config.ini
// of the data directory, or the built-in default when that is absent.
class OvaroEncryptHelper
{
public:
    virtual ~OvaroEncryptHelper();

    static std::string encryptRC4Base64(const std::string& text);
    // Any length; line breaks in the text are skipped. The result ends at
    // the first NUL byte of the plain text.
    static std::string decryptRC4Base64(const std::string& text);
};
