#include "TestSupport.h"

#include <Poco/File.h>
#include <Poco/Path.h>
#include <Poco/TemporaryFile.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kestrow::test {

TempDir::TempDir()
{
    Poco::File dir(Poco::TemporaryFile::tempName());
    dir.createDirectories();
    m_path = Poco::Path(dir.path()).makeDirectory().toString();
}

TempDir::~TempDir()
{
    if (m_setEnv)
        ::unsetenv("KESTROW_DATA_DIR");
    try {
        Poco::File(m_path).remove(true);
    } catch (...) {
    }
}

std::string TempDir::write(const std::string& relative, const std::string& content) const
{
    Poco::Path full(m_path + relative);
    Poco::File(full.parent()).createDirectories();
    std::ofstream out(full.toString(), std::ios::binary | std::ios::trunc);
    out << content;
    return full.toString();
}

std::string TempDir::read(const std::string& relative) const
{
    std::ifstream in(m_path + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void TempDir::useAsDataDirectory()
{
    ::setenv("KESTROW_DATA_DIR", m_path.c_str(), 1);
    m_setEnv = true;
}

std::string sourceDir()
{
    const char* env = std::getenv("KESTROW_SOURCE_DIR");
    return env && *env ? std::string(env) : std::string(KESTROW_SOURCE_DIR);
}

} // namespace kestrow::test
