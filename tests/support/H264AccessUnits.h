#pragma once
#include <string>
#include <vector>

namespace kestrow::test {

// One picture of an H.264 Annex B elementary stream with the parameter sets,
// SEI and delimiters that precede it; the bytes are exactly the file's, start
// codes included, so the units joined in order give the file back.
struct H264AccessUnit {
    std::string bytes;
    bool key = false;  // holds an IDR slice
};

// Cuts an Annex B stream into access units: a new unit starts at an access
// unit delimiter, at an SEI or parameter set that follows a picture's
// slices, or at a slice whose first macroblock is 0 after such slices.
std::vector<H264AccessUnit> splitH264AccessUnits(const std::string& data);

// The whole file, or empty when it cannot be read.
std::string readWholeFile(const std::string& path);

} // namespace kestrow::test
