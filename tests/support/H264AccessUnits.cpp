#include "H264AccessUnits.h"

#include <fstream>
#include <sstream>

namespace kestrow::test {

namespace {

struct Nal {
    size_t start;    // the start code (with a leading zero byte when there is one)
    size_t payload;  // the NAL header
};

std::vector<Nal> nalUnits(const std::string& data)
{
    std::vector<Nal> out;
    const std::string code("\0\0\1", 3);
    size_t pos = data.find(code);
    while (pos != std::string::npos) {
        const size_t start = pos > 0 && data[pos - 1] == '\0' ? pos - 1 : pos;
        out.push_back({start, pos + 3});
        pos = data.find(code, pos + 3);
    }
    return out;
}

} // namespace

std::vector<H264AccessUnit> splitH264AccessUnits(const std::string& data)
{
    std::vector<H264AccessUnit> units;
    bool open = false;
    size_t currentStart = 0;
    bool hasSlice = false;
    bool key = false;
    for (const Nal& nal : nalUnits(data)) {
        const int kind = nal.payload < data.size() ? static_cast<unsigned char>(data[nal.payload]) & 0x1F : -1;
        const bool slice = kind >= 1 && kind <= 5;
        bool newUnit;
        if (slice) {
            const bool firstMbZero =
                nal.payload + 1 < data.size() && (static_cast<unsigned char>(data[nal.payload + 1]) & 0x80) != 0;
            newUnit = hasSlice && firstMbZero;
        } else {
            newUnit = kind == 9 || (hasSlice && (kind == 6 || kind == 7 || kind == 8 || (kind >= 14 && kind <= 18)));
        }
        if (!open) {
            open = true;
            currentStart = nal.start;
        } else if (newUnit) {
            units.push_back({data.substr(currentStart, nal.start - currentStart), key});
            currentStart = nal.start;
            hasSlice = false;
            key = false;
        }
        if (slice) {
            hasSlice = true;
            key = key || kind == 5;
        }
    }
    if (open)
        units.push_back({data.substr(currentStart), key});
    return units;
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace kestrow::test
