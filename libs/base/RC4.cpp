#include "RC4.h"

#include <cstring>

RC4::RC4()
{
    std::memset(m_state, 0, sizeof(m_state));
}

void RC4::swap(unsigned char& a, unsigned char& b)
{
    unsigned char t = a;
    a = b;
    b = t;
}

void RC4::SetKey(const char* key, unsigned length)
{
    for (unsigned i = 0; i < 256; ++i)
        m_state[i] = static_cast<unsigned char>(i);
    if (!key || length == 0)
        return;
    unsigned j = 0;
    for (unsigned i = 0; i < 256; ++i) {
        j = (j + m_state[i] + static_cast<unsigned char>(key[i % length])) & 0xFF;
        swap(m_state[i], m_state[j]);
    }
}

void RC4::Transform(const char* in, char* out, unsigned length)
{
    unsigned i = 0, j = 0;
    for (unsigned k = 0; k < length; ++k) {
        i = (i + 1) & 0xFF;
        j = (j + m_state[i]) & 0xFF;
        swap(m_state[i], m_state[j]);
        unsigned char stream = m_state[(m_state[i] + m_state[j]) & 0xFF];
        out[k] = static_cast<char>(static_cast<unsigned char>(in[k]) ^ stream);
    }
}
