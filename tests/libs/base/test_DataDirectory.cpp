#include "DataDirectory.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using kestrow::test::TempDir;

TEST(DataDirectory, IsTheExecutableFolderWithoutTheVariable)
{
    ::unsetenv("KESTROW_DATA_DIR");
    std::string dir = kestrow::dataDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ('/', dir.back());
    EXPECT_EQ(kestrow::executableDirectory(), dir);
}

TEST(DataDirectory, FollowsTheVariableAndAddsTheSlash)
{
    TempDir tmp;
    std::string withoutSlash = tmp.path().substr(0, tmp.path().size() - 1);
    ::setenv("KESTROW_DATA_DIR", withoutSlash.c_str(), 1);
    EXPECT_EQ(tmp.path(), kestrow::dataDirectory());
    EXPECT_EQ(tmp.path() + "config.ini", kestrow::dataPath("config.ini"));
    ::setenv("KESTROW_DATA_DIR", "", 1);
    EXPECT_EQ(kestrow::executableDirectory(), kestrow::dataDirectory());
    ::unsetenv("KESTROW_DATA_DIR");
}
