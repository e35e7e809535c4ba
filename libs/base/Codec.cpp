#include "Codec.h"

#include <Poco/DigestEngine.h>
#include <Poco/MD5Engine.h>
#include <Poco/URI.h>

#include <cctype>
#include <cstring>

// ---- Base64 ----

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string base64Encode(const char* bytes, unsigned length)
{
    std::string out;
    if (!bytes || length == 0)
        return out;
    out.reserve((length + 2) / 3 * 4);
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
    unsigned i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (length - i == 1) {
        uint32_t v = uint32_t(in[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (length - i == 2) {
        uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string base64Decode(const std::string& text)
{
    std::string out;
    uint32_t group = 0;
    int filled = 0;
    for (unsigned char c : text) {
        int value = base64Value(c);
        if (value < 0)
            break;
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++filled == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            filled = 0;
        }
    }
    if (filled == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (filled == 3) {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

// ---- MD5 ----

std::string getMD5String(std::string text)
{
    Poco::MD5Engine engine;
    engine.update(text.data(), static_cast<unsigned>(text.size()));
    return Poco::DigestEngine::digestToHex(engine.digest());
}

// ---- SHA-1 ----

namespace {

inline uint32_t rol(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

} // namespace

void sha1_initssl(SHA1_CONTEXT* context)
{
    context->h0 = 0x67452301;
    context->h1 = 0xEFCDAB89;
    context->h2 = 0x98BADCFE;
    context->h3 = 0x10325476;
    context->h4 = 0xC3D2E1F0;
    context->nblocks = 0;
    context->count = 0;
    std::memset(context->buf, 0, sizeof(context->buf));
}

void transformssl(SHA1_CONTEXT* context, unsigned char* block)
{
    uint32_t w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = (uint32_t(block[4 * t]) << 24) | (uint32_t(block[4 * t + 1]) << 16) | (uint32_t(block[4 * t + 2]) << 8)
               | uint32_t(block[4 * t + 3]);
    for (int t = 16; t < 80; ++t)
        w[t] = rol(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    uint32_t a = context->h0, b = context->h1, c = context->h2, d = context->h3, e = context->h4;
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        uint32_t temp = rol(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = rol(b, 30);
        b = a;
        a = temp;
    }
    context->h0 += a;
    context->h1 += b;
    context->h2 += c;
    context->h3 += d;
    context->h4 += e;
}

void sha1_writessl(SHA1_CONTEXT* context, unsigned char* data, unsigned long length)
{
    if (context->count == 64) {
        transformssl(context, context->buf);
        context->count = 0;
        context->nblocks++;
    }
    if (!data)
        return;
    while (length > 0) {
        context->buf[context->count++] = *data++;
        --length;
        if (context->count == 64) {
            transformssl(context, context->buf);
            context->count = 0;
            context->nblocks++;
        }
    }
}

void sha1_finalssl(SHA1_CONTEXT* context)
{
    sha1_writessl(context, nullptr, 0);
    // Message length in bits: whole blocks plus the bytes still buffered.
    uint64_t bits = (uint64_t(context->nblocks) * 64 + context->count) * 8;

    context->buf[context->count++] = 0x80;
    if (context->count > 56) {
        while (context->count < 64)
            context->buf[context->count++] = 0;
        transformssl(context, context->buf);
        context->count = 0;
    }
    while (context->count < 56)
        context->buf[context->count++] = 0;
    for (int i = 7; i >= 0; --i)
        context->buf[context->count++] = static_cast<unsigned char>(bits >> (8 * i));
    transformssl(context, context->buf);

    const uint32_t words[5] = {context->h0, context->h1, context->h2, context->h3, context->h4};
    for (int i = 0; i < 5; ++i) {
        context->buf[4 * i] = static_cast<unsigned char>(words[i] >> 24);
        context->buf[4 * i + 1] = static_cast<unsigned char>(words[i] >> 16);
        context->buf[4 * i + 2] = static_cast<unsigned char>(words[i] >> 8);
        context->buf[4 * i + 3] = static_cast<unsigned char>(words[i]);
    }
    context->count = 0;
}

void getSHA1Stringssl(char* out, char* text)
{
    SHA1_CONTEXT context;
    sha1_initssl(&context);
    if (text)
        sha1_writessl(&context, reinterpret_cast<unsigned char*>(text), std::strlen(text));
    sha1_finalssl(&context);
    std::memcpy(out, context.buf, 20);
    out[20] = '\0';
}

// ---- Hexadecimal digits and URL encoding ----

unsigned char ToHex(unsigned char n)
{
    return static_cast<unsigned char>(n > 9 ? n + 55 : n + 48);
}

unsigned char FromHex(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c - 55);
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 87);
    return static_cast<unsigned char>(c - 48);
}

std::string UrlEncode(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += static_cast<char>(ToHex(c >> 4));
            out += static_cast<char>(ToHex(c & 0x0F));
        }
    }
    return out;
}

std::string UrlDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= text.size()) {
                out += text.substr(i);
                break;
            }
            unsigned char high = FromHex(static_cast<unsigned char>(text[i + 1]));
            unsigned char low = FromHex(static_cast<unsigned char>(text[i + 2]));
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string UrlEncodePoco(const std::string& text, const std::string& reserved)
{
    std::string out;
    Poco::URI::encode(text, reserved, out);
    return out;
}

std::string UrlDecodePoco(const std::string& text)
{
    std::string out;
    Poco::URI::decode(text, out);
    return out;
}

// ---- AES placeholders ----

std::string AESECBModeEncrypt(std::string&)
{
    return std::string();
}

std::string AESECBModeDecrypt(std::string&)
{
    return std::string();
}
