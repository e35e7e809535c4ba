#include "DataDirectory.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace kestrow {

std::string executableDirectory()
{
    char buffer[PATH_MAX + 1];
    ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0)
        return std::string();
    std::string path(buffer, static_cast<size_t>(n));
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return path.substr(0, slash + 1);
}

std::string dataDirectory()
{
    const char* env = std::getenv("KESTROW_DATA_DIR");
    if (env && *env) {
        std::string dir(env);
        if (dir.back() != '/')
            dir.push_back('/');
        return dir;
    }
    return executableDirectory();
}

std::string dataPath(const std::string& relative)
{
    return dataDirectory() + relative;
}

} // namespace kestrow
