#pragma once

// Packs a file or a folder into a zip file and unpacks a zip file into a
// folder. Results: 0 success; -14 the source or the destination folder does
// not exist; -15 packing failed; -16 not a ".zip" file, or unpacking failed
// (unreadable, truncated or damaged archive, or an entry that would land
// outside the target folder).
class OvaroFileZipPath
{
public:
    int zipFileToDirectory(const char* sourcePath, char* zipPath);
    int unzipFileToDirectory(const char* zipPath, char* targetDirectory);
};
