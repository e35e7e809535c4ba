#pragma once
#include <string>

namespace kestrow::test {

// A fresh folder under the system's temporary folder, removed with its
// content when the object dies. Tests point KESTROW_DATA_DIR at it so that
// configuration and log files never land beside the test programs.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, with a trailing "/".
    const std::string& path() const { return m_path; }
    // Writes a file below the folder (parents created) and returns its full path.
    std::string write(const std::string& relative, const std::string& content) const;
    // Reads a file below the folder; empty when it does not exist.
    std::string read(const std::string& relative) const;

    // Sets KESTROW_DATA_DIR to this folder for as long as the object lives.
    void useAsDataDirectory();

private:
    std::string m_path;
    bool m_setEnv = false;
};

// The source tree, for fixtures kept beside the tests.
std::string sourceDir();

} // namespace kestrow::test
