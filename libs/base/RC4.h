#pragma once

// The RC4 stream cipher. Key once, then transform a whole message in one
// call: both counters restart at 0 on every Transform.
class RC4
{
public:
    RC4();

    void SetKey(const char* key, unsigned length);
    void Transform(const char* in, char* out, unsigned length);
    static void swap(unsigned char& a, unsigned char& b);

private:
    unsigned char m_state[256];
};
