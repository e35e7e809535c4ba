#include "OvaroEncryptHelper.h"

#include "Codec.h"
#include "DataDirectory.h"
#include "RC4.h"

#include <Poco/AutoPtr.h>
#include <Poco/File.h>
#include <Poco/Util/IniFileConfiguration.h>

#include <vector>

namespace {

const char* const kDefaultSharedKey = "Qm7#vR2!pL9@wT4$kZ8%hN3^cX6&bJ1*yF5(";

// The key is never logged: failures to read it fall back silently.
std::string sharedKey()
{
    try {
        std::string path = kestrow::dataPath("config.ini");
        if (Poco::File(path).exists()) {
            Poco::AutoPtr<Poco::Util::IniFileConfiguration> config(new Poco::Util::IniFileConfiguration(path));
            std::string key = config->getString("Crypt.SharedKey", "");
            if (!key.empty())
                return key;
        }
    } catch (...) {
    }
    return kDefaultSharedKey;
}

// Keyed with the key's bytes and its terminating NUL, as the servers do.
void transform(std::vector<char>& bytes)
{
    std::string key = sharedKey();
    RC4 rc4;
    rc4.SetKey(key.c_str(), static_cast<unsigned>(key.size() + 1));
    std::vector<char> out(bytes.size(), 0);
    if (!bytes.empty())
        rc4.Transform(bytes.data(), out.data(), static_cast<unsigned>(bytes.size()));
    bytes.swap(out);
}

} // namespace

OvaroEncryptHelper::~OvaroEncryptHelper() = default;

std::string OvaroEncryptHelper::encryptRC4Base64(const std::string& text)
{
    if (text.empty())
        return std::string();
    std::vector<char> bytes(text.begin(), text.end());
    bytes.push_back('\0');
    transform(bytes);
    std::string encoded = base64Encode(bytes.data(), static_cast<unsigned>(bytes.size()));
    std::string result;
    result.reserve(encoded.size() + encoded.size() / 72 * 2 + 2);
    for (size_t at = 0; at < encoded.size(); at += 72) {
        std::string line = encoded.substr(at, 72);
        result += line;
        if (line.size() == 72)
            result += "\r\n";
    }
    return result;
}

std::string OvaroEncryptHelper::decryptRC4Base64(const std::string& text)
{
    if (text.empty())
        return std::string();
    std::string joined;
    joined.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n')
            joined.push_back(c);
    std::string decoded = base64Decode(joined);
    std::vector<char> bytes(decoded.begin(), decoded.end());
    bytes.push_back('\0');
    transform(bytes);
    std::string result;
    for (char c : bytes) {
        if (c == '\0')
            break;
        result.push_back(c);
    }
    return result;
}
