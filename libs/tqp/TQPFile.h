#pragma once
#include <istream>
#include <ostream>
#include <memory>
#include <string>

// The local file of a transfer: reads from the start, writes append, both
// binary. Used by one thread at a time.
class TQPFile
{
public:
    TQPFile() = default;
    ~TQPFile();
    TQPFile(const TQPFile&) = delete;
    TQPFile& operator=(const TQPFile&) = delete;

    // Creates the file (empty) when missing; true when it exists afterwards,
    // false for a null path or one that cannot be created. mode is unused.
    bool open(const char* path, unsigned char mode);
    // Bytes read (0 at the end); -1 for a null buffer or an unopenable file.
    int read(char* buf, unsigned len);
    // len; -1 for null data or an unopenable file.
    int write(char* data, unsigned len);
    int write(const char* data, unsigned len);
    bool flush();
    bool close();

private:
    std::string m_strFilePath;
    std::unique_ptr<std::istream> m_pIn;
    std::unique_ptr<std::ostream> m_pOut;
};
