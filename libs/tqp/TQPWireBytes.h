#pragma once
#include <cstdint>
#include <cstring>
#include <string>

// Big-endian field access and fixed-width text fields of the wire format.
namespace tqpwire {

inline void put16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

inline void put32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

inline void put64(unsigned char* p, uint64_t v)
{
    put32(p, static_cast<uint32_t>(v >> 32));
    put32(p + 4, static_cast<uint32_t>(v));
}

inline uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

inline uint32_t get32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline uint64_t get64(const unsigned char* p) { return (uint64_t(get32(p)) << 32) | get32(p + 4); }

// The string's bytes up to its first zero byte or the width, zero-filled.
inline void putText(unsigned char* p, const std::string& text, unsigned width)
{
    std::memset(p, 0, width);
    unsigned n = 0;
    while (n < width && n < text.size() && text[n] != '\0')
        ++n;
    std::memcpy(p, text.data(), n);
}

// Exactly width characters, trailing zero bytes included.
inline std::string getText(const unsigned char* p, unsigned width)
{
    return std::string(reinterpret_cast<const char*>(p), width);
}

} // namespace tqpwire
