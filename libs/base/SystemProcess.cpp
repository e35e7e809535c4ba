#include "System.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sys/types.h>
#include <unistd.h>

bool System::ExecDosCmd(const char* command, char* buffer, int& length)
{
    if (!command || !buffer || length < 0)
        return false;
    FILE* pipe = ::popen(command, "r");
    if (!pipe)
        return false;
    size_t total = 0;
    const size_t wanted = static_cast<size_t>(length);
    while (total < wanted) {
        size_t n = std::fread(buffer + total, 1, wanted - total, pipe);
        if (n == 0)
            break;
        total += n;
    }
    buffer[total] = '\0';
    length = static_cast<int>(total);
    ::pclose(pipe);
    return true;
}

int System::findAndKillProcessByName(const std::string& name)
{
    // The kernel keeps at most 15 bytes of a process name, so a longer name
    // never matches; matching is exact so that no bystander is hit.
    if (name.empty())
        return 0;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return -1;
    const pid_t self = ::getpid();
    int ended = 0;
    bool failed = false;
    while (dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        if (!end || *end != '\0' || pid <= 0 || pid == self)
            continue;
        std::ifstream comm(std::string("/proc/") + entry->d_name + "/comm");
        std::string processName;
        if (!comm || !std::getline(comm, processName) || processName != name)
            continue;
        if (::kill(static_cast<pid_t>(pid), SIGKILL) == 0)
            ++ended;
        else if (errno != ESRCH)
            failed = true;
    }
    ::closedir(proc);
    if (failed && ended == 0)
        return -2;
    return ended;
}

int System::RunProcess(const std::string&, const std::string&, bool, int)
{
    return 0;
}

int System::findProcessByName(const std::string&)
{
    return 0;
}

int System::FireWallAddApp(const std::string&, const std::string&)
{
    return 0;
}

int System::GetMachineUnique(MACHINE_CRYPT_TYPE, std::string&)
{
    return 0;
}

bool System::EnableShutdownPrivilege()
{
    return true;
}

int System::getSystemDefaultLCID()
{
    return 1033;
}
