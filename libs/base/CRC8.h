#pragma once

// CRC-8 with the generator polynomial 0x31 (MSB first, start value 0) that
// seals the first 20 bytes of every protocol data head.
class CRC8
{
public:
    CRC8();
    ~CRC8();

    // Runs the bytes through the running value and returns it (0 to 255).
    // A null pointer or a length of 0 leaves the value as it is.
    int update(const unsigned char* data, unsigned length);
    int result() const;
    void reset();

private:
    unsigned char m_value = 0;
};
