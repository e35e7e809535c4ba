// kestrow_tqp_test_server: the server side of the protocol as a program for
// the client SDK's tests. Prints "READY <port>" once it listens and ends when
// its standard input reaches end of file. Lines on standard input:
//   post <JSON object>   posts it to every logged-in connection ("POSTED <n>")
#include "TQPTestServer.h"

#include <Poco/JSON/Parser.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: kestrow_tqp_test_server [--port N] [--uid UID] [--user NAME:PASSWORD]... [--files DIR]\n"
                 "       [--snap DIR] [--media FILE.h264|DIR] [--replies FILE.json] [--unknown-code N]\n"
                 "       [--fps N]\n");
}

std::string asFolder(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool readReplies(const std::string& path, TQPTestServerOptions& options)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        Poco::JSON::Parser parser(new Poco::JSON::ParseHandler(true));
        auto table = parser.parse(text.str()).extract<Poco::JSON::Object::Ptr>();
        for (const std::string& cmd : table->getNames()) {
            Poco::JSON::Object::Ptr data;
            if (!table->isNull(cmd))
                data = table->getObject(cmd);
            options.replies[cmd] = data;
        }
    } catch (const Poco::Exception& e) {
        std::fprintf(stderr, "bad reply table %s: %s\n", path.c_str(), e.displayText().c_str());
        return false;
    }
    return true;
}

bool parse(int argc, char** argv, TQPTestServerOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", arg.c_str());
            return false;
        }
        const std::string value = argv[++i];
        try {
            if (arg == "--port") {
                options.port = std::stoi(value);
            } else if (arg == "--uid") {
                options.uid = value;
            } else if (arg == "--user") {
                const size_t colon = value.find(':');
                if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
                    std::fprintf(stderr, "--user needs NAME:PASSWORD\n");
                    return false;
                }
                options.users.emplace_back(value.substr(0, colon), value.substr(colon + 1));
            } else if (arg == "--files") {
                options.files = asFolder(value);
            } else if (arg == "--snap") {
                options.snap = asFolder(value);
            } else if (arg == "--media") {
                struct stat info {};
                if (::stat(value.c_str(), &info) != 0) {
                    std::fprintf(stderr, "--media %s does not exist\n", value.c_str());
                    return false;
                }
                // A folder is marked by its trailing "/".
                options.media = S_ISDIR(info.st_mode) ? asFolder(value) : value;
            } else if (arg == "--replies") {
                if (!readReplies(value, options))
                    return false;
            } else if (arg == "--unknown-code") {
                options.unknownCode = std::stoi(value);
            } else if (arg == "--fps") {
                options.fps = std::stod(value);
            } else {
                std::fprintf(stderr, "unknown option %s\n", arg.c_str());
                return false;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "bad value for %s: %s\n", arg.c_str(), value.c_str());
            return false;
        }
    }
    return options.port >= 0 && options.port <= 65535 && options.fps >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    TQPTestServerOptions options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    TQPTestServer server(options);
    int port = 0;
    int ret = server.start(port);
    if (ret != 0) {
        std::fprintf(stderr, "cannot listen, nRet = %d\n", ret);
        return 1;
    }
    std::printf("READY %d\n", port);
    std::fflush(stdout);

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.compare(0, 5, "post ") == 0) {
            const int reached = server.postToLoggedIn(line.substr(5));
            std::printf("POSTED %d\n", reached);
            std::fflush(stdout);
        }
    }
    return 0;
}
