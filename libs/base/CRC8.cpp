#include "CRC8.h"

#include <array>
#include <cstdio>

namespace {

std::array<unsigned char, 256> makeTable()
{
    std::array<unsigned char, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80) ? ((value << 1) ^ 0x31) : (value << 1);
        table[i] = static_cast<unsigned char>(value & 0xFF);
    }
    return table;
}

const std::array<unsigned char, 256>& table()
{
    static const std::array<unsigned char, 256> crcTable = makeTable();
    return crcTable;
}

} // namespace

CRC8::CRC8() = default;

CRC8::~CRC8()
{
    m_value = 0;
}

int CRC8::update(const unsigned char* data, unsigned length)
{
    if (!data || length == 0) {
        std::printf("CRC8::update failed! input data invalidate!\n");
        std::fflush(stdout);
        return m_value;
    }
    const auto& crcTable = table();
    for (unsigned i = 0; i < length; ++i)
        m_value = crcTable[m_value ^ data[i]];
    return m_value;
}

int CRC8::result() const
{
    return m_value;
}

void CRC8::reset()
{
    m_value = 0;
}
