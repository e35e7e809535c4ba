#include "TestSupport.h"

#include <Poco/File.h>
#include <Poco/Path.h>

#include <cstdlib>
#include <stdexcept>
#include <fstream>
#include <sstream>

namespace kestrow::test {

TempDir::TempDir()
{
    // A name made from the process id can meet a folder that an earlier
    // process with the same id left behind; mkdtemp makes a folder that did
    // not exist before.
    std::string pattern = Poco::Path(Poco::Path::temp()).makeDirectory().toString() + "kestrow-XXXXXX";
    if (!::mkdtemp(&pattern[0]))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = Poco::Path(pattern).makeDirectory().toString();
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
