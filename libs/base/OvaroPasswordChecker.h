#pragma once
#include <string>

// Rates a password typed by the operator: 1 weak, 2 medium, 3 strong.
// Strings are the UTF-8 bytes of the fields; lengths count bytes.
class OvaroPasswordChecker
{
public:
    enum Level { LEVEL_WEAK = 1, LEVEL_MEDIUM = 2, LEVEL_STRONG = 3 };
    enum CharacterType { TYPE_DIGIT = 1, TYPE_CAPITAL = 2, TYPE_LOWER = 4, TYPE_OTHER = 16 };

    int check(const std::string& userName, const std::string& password, int minLength) const;

    bool isInverted(const std::string& a, const std::string& b) const;
    int getCharacterType(const std::string& text) const;
    int getCharacterType(char byte) const;
    bool isNumeric(char byte) const;
    bool isCapital(char byte) const;
    bool isLower(char byte) const;
    int getTypeNumber(int classSet) const;
    int getPasswordLevel(int number, const std::string& password) const;
};
