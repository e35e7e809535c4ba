#include "OvaroPasswordChecker.h"
#include <algorithm>

int OvaroPasswordChecker::check(const std::string& userName, const std::string& password, int minLength) const
{
    // An empty password is never acceptable, whatever minimum the caller set.
    if (password.empty() || static_cast<long long>(password.size()) < minLength)
        return LEVEL_WEAK;
    if (password == userName || isInverted(userName, password))
        return LEVEL_WEAK;
    return getPasswordLevel(getTypeNumber(getCharacterType(password)), password);
}

bool OvaroPasswordChecker::isInverted(const std::string& a, const std::string& b) const
{
    if (a.size() != b.size())
        return false;
    return std::equal(a.rbegin(), a.rend(), b.begin());
}

int OvaroPasswordChecker::getCharacterType(const std::string& text) const
{
    int set = 0;
    for (char c : text)
        set |= getCharacterType(c);
    return set;
}

int OvaroPasswordChecker::getCharacterType(char byte) const
{
    if (isNumeric(byte))
        return TYPE_DIGIT;
    if (isCapital(byte))
        return TYPE_CAPITAL;
    if (isLower(byte))
        return TYPE_LOWER;
    return TYPE_OTHER;
}

bool OvaroPasswordChecker::isNumeric(char byte) const { return byte >= '0' && byte <= '9'; }
bool OvaroPasswordChecker::isCapital(char byte) const { return byte >= 'A' && byte <= 'Z'; }
bool OvaroPasswordChecker::isLower(char byte) const { return byte >= 'a' && byte <= 'z'; }

int OvaroPasswordChecker::getTypeNumber(int classSet) const
{
    if (classSet < 1 || classSet > 23 || (classSet >= 8 && classSet <= 15))
        return 4;
    if (classSet == 23)
        return 3;
    int count = 0;
    for (int bit : {TYPE_DIGIT, TYPE_CAPITAL, TYPE_LOWER, TYPE_OTHER})
        if (classSet & bit)
            ++count;
    return count;
}

int OvaroPasswordChecker::getPasswordLevel(int number, const std::string&) const
{
    return (number >= 1 && number <= 3) ? number : LEVEL_STRONG;
}
