#include "Watchdog.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

extern char** environ;

namespace brevold {

std::string bundleDirectory()
{
    char buffer[PATH_MAX + 1];
    ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0)
        return std::string();
    std::string path(buffer, static_cast<size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void parserFile(const char* path, char* out)
{
    FILE* file = std::fopen(path, "r");
    if (!file)
        return;
    char piece[50];
    char last[50];
    bool any = false;
    while (std::fgets(piece, sizeof(piece), file)) {
        std::memcpy(last, piece, sizeof(piece));
        any = true;
    }
    std::fclose(file);
    if (any)
        std::strcpy(out, last);
}

namespace {

bool readFirstLine(const std::string& path, std::string& line)
{
    std::ifstream in(path);
    return static_cast<bool>(std::getline(in, line));
}

// The state letter of /proc/<pid>/stat, which follows the name in brackets.
char processState(const std::string& pid)
{
    std::string stat;
    if (!readFirstLine("/proc/" + pid + "/stat", stat))
        return '?';
    auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

} // namespace

pid_t findProcessByExactName(const std::string& name)
{
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return -1;
    pid_t found = -1;
    while (dirent* entry = ::readdir(proc)) {
        const char* id = entry->d_name;
        if (!*id || std::strspn(id, "0123456789") != std::strlen(id))
            continue;
        std::string comm;
        if (!readFirstLine(std::string("/proc/") + id + "/comm", comm) || comm != name)
            continue;
        // A process that has ended but not been reaped still bears its name.
        char state = processState(id);
        if (state == 'Z' || state == 'X' || state == '?')
            continue;
        pid_t pid = static_cast<pid_t>(std::strtol(id, nullptr, 10));
        if (found < 0 || pid < found)
            found = pid;
    }
    ::closedir(proc);
    return found;
}

pid_t startDetached(const std::string& folder, const std::string& program)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const std::string path = folder + program;
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    int error = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "start %s failed: %s\n", path.c_str(), std::strerror(error));
        return -1;
    }
    return pid;
}

bool checkOnce(const std::string& bundle)
{
    // The processes this program started are its children: reap those that
    // ended so that they no longer show up under their name.
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }

    const pid_t pid = findProcessByExactName(kWatchedName);
    const std::string pidLine = pid > 0 ? std::to_string(pid) + "\n" : std::string();
    const std::string resultFile = bundle + kResultFileName;
    {
        std::ofstream out(resultFile, std::ios::trunc);
        out << pidLine;
    }
    if (pid <= 0) {
        startDetached(bundle, kWatchedName);
        return false;
    }
    char buffer[50] = {};
    parserFile(resultFile.c_str(), buffer);
    // The file may not be writable; the process list stays the authority.
    const char* shown = buffer[0] ? buffer : pidLine.c_str();
    std::printf("check %s is runing, pid = %s \n", resultFile.c_str(), shown);
    std::fflush(stdout);
    return true;
}

void handle()
{
    const std::string bundle = bundleDirectory();
    for (;;) {
        checkOnce(bundle);
        ::sleep(kPeriodSeconds);
    }
}

} // namespace brevold
