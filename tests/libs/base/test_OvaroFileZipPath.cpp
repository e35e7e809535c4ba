#include "OvaroFileZipPath.h"

#include "LogCapture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <Poco/File.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestrow::test::TempDir;

std::string shellQuoted(const std::string& text) { return "'" + text + "'"; }

std::string hex(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Output of a shell command built from test-owned paths only.
std::string run(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, n);
    int rc = ::pclose(pipe);
    if (status)
        *status = rc;
    return output;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            result.push_back(line);
    std::sort(result.begin(), result.end());
    return result;
}

// Makes an archive with Python's zipfile; entries are name=content pairs.
void pythonZip(const std::string& zipPath, const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n";
    for (const auto& e : entries)
        script += "z.writestr(zipfile.ZipInfo(bytes.fromhex('" + hex(e.first) + "').decode()), bytes.fromhex('" +
                  hex(e.second) + "'), compress_type=zipfile.ZIP_DEFLATED)\n";
    script += "z.close()\n";
    TempDir scratch;
    std::string scriptPath = scratch.write("make.py", script);
    int status = -1;
    std::string out = run("python3 " + shellQuoted(scriptPath) + " " + shellQuoted(zipPath), &status);
    ASSERT_EQ(status, 0) << out;
}

std::vector<char> buffer(const std::string& text)
{
    std::vector<char> b(text.begin(), text.end());
    b.push_back('\0');
    return b;
}

int pack(const std::string& source, const std::string& zip)
{
    auto target = buffer(zip);
    return OvaroFileZipPath().zipFileToDirectory(source.c_str(), target.data());
}

int unpack(const std::string& zip, const std::string& folder)
{
    auto target = buffer(folder);
    return OvaroFileZipPath().unzipFileToDirectory(zip.c_str(), target.data());
}

bool exists(const std::string& path) { return Poco::File(path).exists(); }

TEST(ZipPacking, FolderContentLiesAtTheArchiveRoot)
{
    TempDir dir;
    dir.write("logs/cu.log", "line one\nline two\n");
    dir.write("logs/old/cu.log.1", std::string(100000, 'z'));
    const std::string zip = dir.path() + "out/logs.zip";
    Poco::File(dir.path() + "out").createDirectories();

    ASSERT_EQ(pack(dir.path() + "logs", zip), 0);
    int status = -1;
    std::string test = run("unzip -t " + shellQuoted(zip), &status);
    EXPECT_EQ(status, 0) << test;
    std::vector<std::string> names = lines(run("zipinfo -1 " + shellQuoted(zip)));
    std::vector<std::string> files;
    for (const auto& n : names)
        if (n.back() != '/')
            files.push_back(n);
    EXPECT_EQ(files, (std::vector<std::string>{"cu.log", "old/cu.log.1"}));
    for (const auto& n : names)
        EXPECT_EQ(n.find("logs"), std::string::npos) << n;
    // maximum compression really compresses
    EXPECT_LT(Poco::File(zip).getSize(), 10000u);
}

TEST(ZipPacking, SingleFileIsStoredUnderItsBareName)
{
    TempDir dir;
    const std::string file = dir.write("a/b/c/deep.txt", "deep content");
    const std::string zip = dir.path() + "deep.zip";
    ASSERT_EQ(pack(file, zip), 0);
    EXPECT_EQ(lines(run("zipinfo -1 " + shellQuoted(zip))), std::vector<std::string>{"deep.txt"});
    int status = -1;
    EXPECT_EQ(run("unzip -p " + shellQuoted(zip) + " deep.txt", &status), "deep content");
    EXPECT_EQ(status, 0);
}

TEST(ZipPacking, MissingSourceOrDestinationFolder)
{
    TempDir dir;
    const std::string file = dir.write("f.txt", "x");
    EXPECT_EQ(pack(file, dir.path() + "nowhere/f.zip"), -14);
    EXPECT_FALSE(exists(dir.path() + "nowhere"));
    EXPECT_EQ(pack(dir.path() + "missing.txt", dir.path() + "f.zip"), -14);
    EXPECT_FALSE(exists(dir.path() + "f.zip"));
    // backslashes separate folders as well
    EXPECT_EQ(pack(file, dir.path() + "sub\\f.zip"), -14);
}

TEST(ZipUnpacking, RoundTripRestoresTheTree)
{
    TempDir dir;
    std::string big(300000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 2654435761u) >> 13);
    dir.write("src/tiles/1/2.png", big);
    dir.write("src/readme.txt", "hello");
    const std::string zip = dir.path() + "tiles.zip";
    ASSERT_EQ(pack(dir.path() + "src", zip), 0);
    Poco::File(dir.path() + "dst").createDirectories();
    dir.write("dst/readme.txt", "old content is overwritten");
    ASSERT_EQ(unpack(zip, dir.path() + "dst"), 0);
    EXPECT_EQ(dir.read("dst/tiles/1/2.png"), big);
    EXPECT_EQ(dir.read("dst/readme.txt"), "hello");
}

TEST(ZipUnpacking, ReadsArchivesMadeByPythonZipfile)
{
    TempDir dir;
    const std::string zip = dir.path() + "py.zip";
    pythonZip(zip, {{"map/", ""}, {"map/a.txt", "alpha"}, {"map/deeper/b.txt", "beta beta"}, {"c.txt", ""}});
    Poco::File(dir.path() + "out").createDirectories();
    ASSERT_EQ(unpack(zip, dir.path() + "out"), 0);
    EXPECT_EQ(dir.read("out/map/a.txt"), "alpha");
    EXPECT_EQ(dir.read("out/map/deeper/b.txt"), "beta beta");
    EXPECT_TRUE(exists(dir.path() + "out/c.txt"));
}

TEST(ZipUnpacking, NameAndFolderChecks)
{
    TempDir dir;
    const std::string zip = dir.path() + "py.zip";
    pythonZip(zip, {{"a.txt", "alpha"}});
    Poco::File(zip).copyTo(dir.path() + "UPPER.ZIP");
    Poco::File(dir.path() + "out").createDirectories();
    EXPECT_EQ(unpack(dir.path() + "UPPER.ZIP", dir.path() + "out"), -16);
    EXPECT_EQ(unpack(zip, dir.path() + "absent"), -14);
    EXPECT_FALSE(exists(dir.path() + "absent"));
    EXPECT_EQ(unpack(dir.path() + "none.zip", dir.path() + "out"), -14);
    EXPECT_FALSE(exists(dir.path() + "out/a.txt"));
}

TEST(ZipUnpacking, EntriesLeavingTheTargetAreRefused)
{
    for (const char* evil : {"../evil.txt", "inner/../../evil.txt", "/tmp/kestrow-zip-absolute-evil.txt", "..\\evil.txt"}) {
        TempDir dir;
        const std::string zip = dir.path() + "evil.zip";
        pythonZip(zip, {{"good.txt", "fine"}, {evil, "gotcha"}});
        Poco::File(dir.path() + "box/target").createDirectories();
        kestrow::test::LogCapture log({"TQP"});
        EXPECT_EQ(unpack(zip, dir.path() + "box/target"), -16) << evil;
        EXPECT_FALSE(exists(dir.path() + "box/evil.txt")) << evil;
        EXPECT_FALSE(exists(dir.path() + "evil.txt")) << evil;
        EXPECT_FALSE(exists("/tmp/kestrow-zip-absolute-evil.txt")) << evil;
        // nothing at all is unpacked from such an archive
        EXPECT_FALSE(exists(dir.path() + "box/target/good.txt")) << evil;
        EXPECT_TRUE(log.contains("TQP", "unzipFileToDirectory Exception[")) << evil;
    }
}

TEST(ZipUnpacking, TruncatedArchiveIsAFailureWithNothingKept)
{
    TempDir dir;
    const std::string zip = dir.path() + "whole.zip";
    std::string big(200000, 'q');
    for (size_t i = 0; i < big.size(); i += 7)
        big[i] = static_cast<char>(i);
    pythonZip(zip, {{"first.txt", "first"}, {"second.bin", big}});
    std::ifstream in(zip, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Poco::File(dir.path() + "out").createDirectories();
    for (size_t keep : {bytes.size() - 1, bytes.size() - 30, bytes.size() / 2, size_t(40)}) {
        dir.write("cut.zip", bytes.substr(0, keep));
        EXPECT_EQ(unpack(dir.path() + "cut.zip", dir.path() + "out"), -16) << keep;
        EXPECT_FALSE(exists(dir.path() + "out/first.txt")) << keep;
        EXPECT_FALSE(exists(dir.path() + "out/second.bin")) << keep;
    }
    EXPECT_EQ(unpack(zip, dir.path() + "out"), 0);
    EXPECT_EQ(dir.read("out/second.bin"), big);
}

TEST(ZipUnpacking, DamagedEntryIsAFailureAndNotKept)
{
    TempDir dir;
    const std::string zip = dir.path() + "damaged.zip";
    std::string big(50000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7919) % 251);
    pythonZip(zip, {{"data.bin", big}});
    std::fstream file(zip, std::ios::in | std::ios::out | std::ios::binary);
    // flip bytes in the middle of the compressed data, directory untouched
    file.seekg(200);
    char c[8];
    file.read(c, 8);
    for (char& x : c)
        x = static_cast<char>(~x);
    file.seekp(200);
    file.write(c, 8);
    file.close();
    Poco::File(dir.path() + "out").createDirectories();
    EXPECT_EQ(unpack(zip, dir.path() + "out"), -16);
    EXPECT_FALSE(exists(dir.path() + "out/data.bin"));
    EXPECT_FALSE(exists(dir.path() + "out/data.bin.part"));
}

} // namespace
