#include "LogCapture.h"
#include "TQPFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(TQPFile, OpenCreatesAMissingFileAndKeepsAnExistingOne)
{
    kestrow::test::TempDir dir;
    TQPFile missing;
    EXPECT_TRUE(missing.open((dir.path() + "new.bin").c_str(), 0));
    EXPECT_EQ("", dir.read("new.bin"));

    const std::string existing = dir.write("old.bin", "keep me");
    TQPFile f;
    EXPECT_TRUE(f.open(existing.c_str(), 1));
    EXPECT_EQ("keep me", dir.read("old.bin"));
    EXPECT_FALSE(f.open(nullptr, 0));
}

TEST(TQPFile, WritesAppendInOrderAndReadStartsAtTheBeginning)
{
    kestrow::test::TempDir dir;
    const std::string path = dir.write("f.bin", "AB");
    TQPFile f;
    ASSERT_TRUE(f.open(path.c_str(), 0));
    EXPECT_EQ(3, f.write("cde", 3));
    const char more[] = {'\0', 'f'};
    EXPECT_EQ(2, f.write(more, 2));
    char buf[16] = {};
    EXPECT_EQ(7, f.read(buf, sizeof buf));
    EXPECT_EQ(std::string("ABcde\0f", 7), std::string(buf, 7));
    EXPECT_EQ(0, f.read(buf, sizeof buf));
    EXPECT_TRUE(f.close());
    EXPECT_EQ(std::string("ABcde\0f", 7), dir.read("f.bin"));
}

TEST(TQPFile, NullPointersAndUnopenableFiles)
{
    kestrow::test::LogCapture log({"TQP"});
    kestrow::test::TempDir dir;
    TQPFile f;
    char buf[4];
    EXPECT_EQ(-1, f.read(nullptr, 4));
    EXPECT_EQ(-1, f.write(static_cast<const char*>(nullptr), 4));
    EXPECT_FALSE(f.flush());

    TQPFile gone;
    ASSERT_TRUE(gone.open((dir.path() + "x.bin").c_str(), 0));
    std::remove((dir.path() + "x.bin").c_str());
    EXPECT_EQ(-1, gone.read(buf, 4));
    EXPECT_TRUE(log.contains("TQP", "TQPFile::read failed, filePath = " + dir.path() + "x.bin Exception is"));

    TQPFile noDir;
    EXPECT_FALSE(noDir.open((dir.path() + "missing/dir/x.bin").c_str(), 0));
    EXPECT_EQ(-1, noDir.write("abc", 3));
    EXPECT_TRUE(log.contains("TQP", "TQPFile::write failed, filePath = " + dir.path() + "missing/dir/x.bin"));
}

TEST(TQPFile, AfterCloseReadsNothingAndWritesStoreNothing)
{
    kestrow::test::TempDir dir;
    const std::string path = dir.write("c.bin", "data");
    TQPFile f;
    ASSERT_TRUE(f.open(path.c_str(), 0));
    char buf[8];
    EXPECT_EQ(2, f.read(buf, 2));
    EXPECT_EQ(1, f.write("z", 1));
    EXPECT_TRUE(f.flush());
    f.close();
    EXPECT_EQ(0, f.read(buf, 2));
    EXPECT_EQ(3, f.write("xyz", 3));
    EXPECT_EQ("dataz", dir.read("c.bin"));
}
