#include "OvaroFileZipPath.h"

#include <Poco/Checksum.h>
#include <Poco/File.h>
#include <Poco/Format.h>
#include <Poco/Logger.h>
#include <Poco/Path.h>
#include <Poco/StreamCopier.h>
#include <Poco/Zip/Compress.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipStream.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

constexpr int RESULT_MISSING = -14;
constexpr int RESULT_PACK_FAILED = -15;
constexpr int RESULT_UNPACK_FAILED = -16;

// Both "/" and "\" separate folders in the paths the callers give.
std::string normalised(const char* path)
{
    std::string text = path ? path : "";
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

bool exists(const std::string& path)
{
    try {
        return !path.empty() && Poco::File(path).exists();
    } catch (const std::exception&) {
        return false;
    }
}

bool isDirectory(const std::string& path)
{
    try {
        return exists(path) && Poco::File(path).isDirectory();
    } catch (const std::exception&) {
        return false;
    }
}

// An entry may only name a place below the target folder.
bool entryStaysInside(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
        return false;
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (part == "..")
                return false;
            part.clear();
        } else {
            part += name[i];
        }
    }
    return true;
}

struct CentralDirectoryEnd {
    bool found = false;
    unsigned entries = 0;
    bool zip64 = false;
};

uint32_t readLe32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t readLe16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The archive's directory sits at its very end: a file cut short has none,
// and its entries cannot be trusted.
CentralDirectoryEnd findCentralDirectoryEnd(std::istream& in)
{
    CentralDirectoryEnd end;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 22)
        return end;
    const std::streamoff tailSize = std::min<std::streamoff>(size, 22 + 65535);
    std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
    in.seekg(size - tailSize);
    in.read(reinterpret_cast<char*>(tail.data()), tailSize);
    if (!in)
        return end;
    for (std::streamoff i = tailSize - 22; i >= 0; --i) {
        const unsigned char* p = tail.data() + i;
        if (readLe32(p) != 0x06054b50)
            continue;
        const uint16_t commentLength = readLe16(p + 20);
        if (i + 22 + commentLength != tailSize)
            continue;
        const uint32_t directorySize = readLe32(p + 12);
        const uint32_t directoryOffset = readLe32(p + 16);
        end.entries = readLe16(p + 10);
        end.zip64 = end.entries == 0xFFFF || directoryOffset == 0xFFFFFFFF;
        const std::streamoff at = size - tailSize + i;
        end.found = end.zip64 || static_cast<std::streamoff>(directoryOffset) + directorySize <= at;
        return end;
    }
    return end;
}

void extractEntry(std::istream& in, const Poco::Zip::ZipLocalFileHeader& header, const Poco::Zip::ZipFileInfo& info,
                  const Poco::Path& target)
{
    Poco::File(target.parent()).createDirectories();
    const std::string partial = target.toString() + ".part";
    try {
        {
            in.clear();
            Poco::Zip::ZipInputStream zipIn(in, header, true);
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            if (!out)
                throw std::runtime_error("cannot write " + partial);
            Poco::Checksum crc(Poco::Checksum::TYPE_CRC32);
            char buffer[65536];
            Poco::UInt64 total = 0;
            while (zipIn) {
                zipIn.read(buffer, sizeof(buffer));
                std::streamsize got = zipIn.gcount();
                if (got <= 0)
                    break;
                crc.update(buffer, static_cast<unsigned>(got));
                out.write(buffer, got);
                total += static_cast<Poco::UInt64>(got);
            }
            out.close();
            if (!out)
                throw std::runtime_error("cannot write " + partial);
            if (total != info.getUncompressedSize() || crc.checksum() != info.getCRC())
                throw std::runtime_error("damaged entry " + header.getFileName());
        }
        Poco::File(partial).renameTo(target.toString());
    } catch (...) {
        std::remove(partial.c_str());
        throw;
    }
}

} // namespace

int OvaroFileZipPath::zipFileToDirectory(const char* sourcePath, char* zipPath)
{
    const std::string source = normalised(sourcePath);
    const std::string zipFile = normalised(zipPath);
    if (zipFile.empty() || !exists(source))
        return RESULT_MISSING;
    Poco::Path zipLocation(zipFile);
    const std::string destination = zipLocation.parent().toString();
    if (!isDirectory(destination.empty() ? "." : destination))
        return RESULT_MISSING;

    std::ofstream out(zipFile, std::ios::binary | std::ios::trunc);
    if (!out)
        return RESULT_PACK_FAILED;
    const bool folder = isDirectory(source);
    Poco::Zip::Compress compress(out, true);
    try {
        if (folder) {
            compress.addRecursive(Poco::Path(source).makeDirectory(), Poco::Zip::ZipCommon::CL_MAXIMUM, true);
        } else {
            Poco::Path file(source);
            compress.addFile(file, Poco::Path(file.getFileName()), Poco::Zip::ZipCommon::CM_DEFLATE,
                             Poco::Zip::ZipCommon::CL_MAXIMUM);
        }
        compress.close();
    } catch (const std::exception& e) {
        const Poco::Exception* pe = dynamic_cast<const Poco::Exception*>(&e);
        const std::string text = pe ? pe->displayText() : e.what();
        if (folder)
            std::printf("[%s %d] zipFileToDirectory Directory fail Exception[%s]\n", "zipFileToDirectory", 180, text.c_str());
        else
            std::printf("[%s %d] zipFileToDirectory File Exception[%s]\n", "zipFileToDirectory", 195, text.c_str());
        try {
            compress.close();
        } catch (...) {
        }
        out.close();
        return RESULT_PACK_FAILED;
    }
    out.close();
    return out ? 0 : RESULT_PACK_FAILED;
}

int OvaroFileZipPath::unzipFileToDirectory(const char* zipPath, char* targetDirectory)
{
    const std::string zipFile = normalised(zipPath);
    const std::string target = normalised(targetDirectory);
    if (!exists(zipFile) || !isDirectory(target))
        return RESULT_MISSING;
    if (Poco::Path(zipFile).getExtension() != "zip")
        return RESULT_UNPACK_FAILED;

    std::ifstream in(zipFile, std::ios::binary);
    if (!in)
        return RESULT_UNPACK_FAILED;
    try {
        const CentralDirectoryEnd end = findCentralDirectoryEnd(in);
        if (!end.found)
            throw std::runtime_error("archive is truncated: no central directory");
        in.clear();
        in.seekg(0);
        Poco::Zip::ZipArchive archive(in);
        std::vector<const Poco::Zip::ZipLocalFileHeader*> entries;
        size_t listed = 0;
        for (auto it = archive.fileInfoBegin(); it != archive.fileInfoEnd(); ++it)
            ++listed;
        for (auto it = archive.headerBegin(); it != archive.headerEnd(); ++it)
            entries.push_back(&it->second);
        if ((!end.zip64 && listed != end.entries) || entries.size() != listed)
            throw std::runtime_error("archive is truncated or damaged");
        // Every name is checked before anything is written.
        for (const auto* header : entries) {
            if (!entryStaysInside(header->getFileName()))
                throw std::runtime_error("entry outside the target folder: " + header->getFileName());
            if (header->isEncrypted())
                throw std::runtime_error("encrypted entry: " + header->getFileName());
        }
        const Poco::Path base = Poco::Path(target).makeDirectory();
        for (const auto* header : entries) {
            Poco::Path entryPath(base, Poco::Path(header->getFileName(), Poco::Path::PATH_UNIX));
            if (header->isDirectory()) {
                Poco::File(entryPath).createDirectories();
                continue;
            }
            auto info = archive.fileInfoBegin();
            while (info != archive.fileInfoEnd() && info->second.getFileName() != header->getFileName())
                ++info;
            if (info == archive.fileInfoEnd())
                throw std::runtime_error("entry missing from the directory: " + header->getFileName());
            extractEntry(in, *header, info->second, entryPath);
        }
    } catch (const std::exception& e) {
        const Poco::Exception* pe = dynamic_cast<const Poco::Exception*>(&e);
        Poco::Logger::get("TQP").error(Poco::format("[%s %d] unzipFileToDirectory Exception[%s]!",
                                                    std::string("unzipFileToDirectory"), 235,
                                                    std::string(pe ? pe->displayText() : e.what())));
        return RESULT_UNPACK_FAILED;
    }
    return 0;
}
