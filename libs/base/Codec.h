#pragma once
#include <cstdint>
#include <string>

// Byte-level codecs shared by the protocol layers and the client. Each call
// stands alone; nothing is shared between calls.

// ---- Base64 (RFC 4648 alphabet, "=" padding, no line breaks) ----
std::string base64Encode(const char* bytes, unsigned length);
// Stops at the first "=" or at the first character outside the alphabet.
std::string base64Decode(const std::string& text);

// ---- Digests ----
// 32 lower-case hexadecimal digits.
std::string getMD5String(std::string text);

struct SHA1_CONTEXT {
    uint32_t h0, h1, h2, h3, h4;
    uint32_t nblocks;
    unsigned char buf[64];
    uint32_t count;
};
void sha1_initssl(SHA1_CONTEXT* context);
void sha1_writessl(SHA1_CONTEXT* context, unsigned char* data, unsigned long length);
void transformssl(SHA1_CONTEXT* context, unsigned char* block);
// Leaves the 20 digest bytes at the start of context->buf.
void sha1_finalssl(SHA1_CONTEXT* context);
// out receives the 20 raw digest bytes of text (up to its NUL) and a NUL: 21 bytes.
void getSHA1Stringssl(char* out, char* text);

// ---- Hexadecimal digits and URL encoding ----
unsigned char ToHex(unsigned char n);
unsigned char FromHex(unsigned char c);
std::string UrlEncode(const std::string& text);
std::string UrlDecode(const std::string& text);
// As Poco::URI: characters in reserved are encoded too; "+" stays "+" when
// decoding; a malformed escape throws Poco::URISyntaxException.
std::string UrlEncodePoco(const std::string& text, const std::string& reserved);
std::string UrlDecodePoco(const std::string& text);

// ---- AES placeholders: return an empty string, leave the argument ----
std::string AESECBModeEncrypt(std::string& text);
std::string AESECBModeDecrypt(std::string& text);
