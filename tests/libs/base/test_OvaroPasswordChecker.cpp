#include "OvaroPasswordChecker.h"

#include <gtest/gtest.h>

namespace {

struct RatingCase {
    const char* user;
    const char* password;
    int minLength;
    int level;
};

class PasswordRating : public ::testing::TestWithParam<RatingCase> {};

TEST_P(PasswordRating, RatesAsExpected)
{
    const RatingCase& c = GetParam();
    OvaroPasswordChecker checker;
    EXPECT_EQ(checker.check(c.user, c.password, c.minLength), c.level)
        << "user '" << c.user << "' password '" << c.password << "' min " << c.minLength;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PasswordRating,
    ::testing::Values(
        // shorter than the minimum, whatever its characters
        RatingCase{"admin", "aB1!", 5, 1},
        // equal to the user name, or to it read backwards, even with three classes
        RatingCase{"Abc123", "Abc123", 5, 1},
        RatingCase{"Abc123", "321cbA", 5, 1},
        // same length but not the reverse: rated by its classes
        RatingCase{"Abc123", "Abc124", 5, 3},
        // classes
        RatingCase{"admin", "abcdef", 5, 1},
        RatingCase{"admin", "abcDEF", 5, 2},
        RatingCase{"admin", "abcDE1", 5, 3},
        RatingCase{"admin", "abcDE1!", 5, 3},
        RatingCase{"admin", "!@#$%^", 5, 1},
        RatingCase{"admin", "!@#123", 5, 2},
        // an accented letter is an "other" byte: lower case plus other gives 2
        RatingCase{"admin", "caf\xc3\xa9s", 5, 2},
        RatingCase{"admin", "\xc3\xa9\xc3\xa9\xc3\xa9", 5, 1},
        // a one-character name and the same single character
        RatingCase{"x", "x", 0, 1},
        // the length above the minimum does not raise the level
        RatingCase{"admin", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 5, 1},
        // an empty password never rates above weak
        RatingCase{"", "", 0, 1},
        RatingCase{"admin", "", -1, 1}));

TEST(PasswordCheckerSteps, ClassSetsAndTypeNumbers)
{
    OvaroPasswordChecker checker;
    EXPECT_EQ(checker.getCharacterType(std::string("a1")), 5);
    EXPECT_EQ(checker.getCharacterType(std::string("A-")), 18);
    EXPECT_EQ(checker.getCharacterType(std::string()), 0);
    EXPECT_EQ(checker.getCharacterType(std::string("aA1 ")), 23);

    struct { int set; int number; } table[] = {
        {1, 1}, {2, 1}, {3, 2}, {7, 3}, {16, 1}, {17, 2}, {22, 3}, {23, 3},
        {0, 4}, {8, 4}, {15, 4}, {24, 4}, {-1, 4},
    };
    for (const auto& row : table)
        EXPECT_EQ(checker.getTypeNumber(row.set), row.number) << row.set;

    EXPECT_EQ(checker.getPasswordLevel(4, "x"), 3);
    EXPECT_EQ(checker.getPasswordLevel(0, "x"), 3);
    EXPECT_EQ(checker.getPasswordLevel(2, "x"), 2);
}

TEST(PasswordCheckerSteps, Inversion)
{
    OvaroPasswordChecker checker;
    EXPECT_TRUE(checker.isInverted("", ""));
    EXPECT_TRUE(checker.isInverted("abc", "cba"));
    EXPECT_FALSE(checker.isInverted("abc", "abc"));
    EXPECT_FALSE(checker.isInverted("abc", "cbaa"));
}

} // namespace
