#include "OvaroMessageLog.h"

#include <algorithm>
#include <cctype>

namespace ovaro::msg {

namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool isCredentialKey(const std::string& key)
{
    const std::string k = lower(key);
    static const char* const exact[] = {"key", "value", "pwd", "passwd", "password", "authpwd", "token", "secret"};
    for (const char* e : exact)
        if (k == e)
            return true;
    static const char* const parts[] = {"pwd", "passwd", "password", "token", "secret", "sessionkey", "loginkey"};
    for (const char* p : parts)
        if (k.find(p) != std::string::npos)
            return true;
    return false;
}

// The end of the string that starts at the quote at pos (the index after the
// closing quote), or text.size() when it never closes.
std::size_t stringEnd(const std::string& text, std::size_t pos)
{
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

std::size_t skipBlanks(const std::string& text, std::size_t i)
{
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

} // namespace

std::string maskCredentials(const std::string& text, std::size_t maxLength)
{
    std::string out;
    out.reserve(std::min(text.size(), maxLength));
    std::size_t i = 0;
    while (i < text.size() && out.size() < maxLength) {
        if (text[i] != '"') {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t end = stringEnd(text, i);
        std::string token = text.substr(i, end - i);
        out += token;
        i = end;
        // A key of a credential: what follows the colon is masked, whatever it is.
        std::size_t colon = skipBlanks(text, i);
        if (token.size() >= 2 && colon < text.size() && text[colon] == ':' &&
            isCredentialKey(token.substr(1, token.size() - 2))) {
            std::size_t v = skipBlanks(text, colon + 1);
            out.append(text, i, v - i);
            std::size_t vend = v;
            if (v < text.size() && text[v] == '"') {
                vend = stringEnd(text, v);
            } else {
                while (vend < text.size() && text[vend] != ',' && text[vend] != '}' && text[vend] != ']')
                    ++vend;
            }
            out += "\"***\"";
            i = vend;
        }
    }
    if (out.size() > maxLength)
        out.resize(maxLength);
    return out;
}

std::string guessCommand(const std::string& text)
{
    std::size_t k = text.find("\"Cmd\"");
    if (k == std::string::npos)
        return std::string();
    std::size_t i = skipBlanks(text, k + 5);
    if (i >= text.size() || text[i] != ':')
        return std::string();
    i = skipBlanks(text, i + 1);
    if (i >= text.size() || text[i] != '"')
        return std::string();
    std::size_t end = stringEnd(text, i);
    std::string cmd = text.substr(i + 1, end > i + 1 ? end - i - 2 : 0);
    if (cmd.size() > 128)
        cmd.resize(128);
    return cmd;
}

} // namespace ovaro::msg
