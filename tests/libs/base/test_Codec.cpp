#include "CRC8.h"
#include "Codec.h"
#include "OvaroEncryptHelper.h"
#include "RC4.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <Poco/Exception.h>
#include <Poco/URI.h>

#include <cstdio>
#include <cstring>
#include <vector>

using kestrow::test::TempDir;

namespace {

const std::string kDefaultKey = "Qm7#vR2!pL9@wT4$kZ8%hN3^cX6&bJ1*yF5(";

std::string runCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        out.append(buffer, n);
    ::pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

std::string toHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// An independent RC4 and credential cipher in Python, run at test time.
class Reference {
public:
    Reference()
    {
        m_script = m_dir.write("ref.py", R"(import sys, base64
mode, key, data = sys.argv[1], bytes.fromhex(sys.argv[2]), bytes.fromhex(sys.argv[3])
S = list(range(256)); j = 0
for i in range(256):
    j = (j + S[i] + key[i % len(key)]) % 256; S[i], S[j] = S[j], S[i]
i = j = 0; out = bytearray()
for c in data:
    i = (i + 1) % 256; j = (j + S[i]) % 256; S[i], S[j] = S[j], S[i]
    out.append(c ^ S[(S[i] + S[j]) % 256])
if mode == "rc4":
    print(out.hex())
else:
    text = base64.b64encode(bytes(out)).decode()
    lines = [text[k:k + 72] for k in range(0, len(text), 72)]
    print("".join(l + ("\r\n" if len(l) == 72 else "") for l in lines).encode().hex())
)");
    }
    std::string rc4(const std::string& key, const std::string& data) const
    {
        return fromHex(runCommand("/usr/bin/python3 " + m_script + " rc4 '" + toHex(key) + "' '" + toHex(data) + "'"));
    }
    // The cipher text of the credential cipher for text under key.
    std::string cipher(const std::string& key, const std::string& text) const
    {
        std::string keyBytes = key + std::string(1, '\0');
        std::string data = text + std::string(1, '\0');
        return fromHex(runCommand("/usr/bin/python3 " + m_script + " cipher '" + toHex(keyBytes) + "' '" + toHex(data) + "'"));
    }

private:
    TempDir m_dir;
    std::string m_script;
};

std::string text(size_t length)
{
    std::string s;
    for (size_t i = 0; i < length; ++i)
        s += static_cast<char>('!' + (i * 7) % 90);
    return s;
}

} // namespace

// ---- CRC-8 ----

TEST(CRC8Test, KnownValues)
{
    struct Case {
        std::string data;
        int expected;
    };
    const Case cases[] = {
        {"123456789", 0xA2},
        {"abc", 0xA9},
        {"ab", 0x78},
        {std::string(20, '\0'), 0x00},
    };
    for (const Case& c : cases) {
        CRC8 crc;
        EXPECT_EQ(crc.update(reinterpret_cast<const unsigned char*>(c.data.data()), c.data.size()), c.expected) << c.data;
        EXPECT_EQ(crc.result(), c.expected);
    }
    // A single byte from 0 gives the table entry: 0x00, 0x31, 0x62, 0x53, ...
    const int firstEntries[] = {0x00, 0x31, 0x62, 0x53, 0xC4, 0xF5, 0xA6, 0x97};
    for (unsigned char i = 0; i < 8; ++i) {
        CRC8 crc;
        EXPECT_EQ(crc.update(&i, 1), firstEntries[i]) << int(i);
    }
}

TEST(CRC8Test, ValueCarriesOverUntilReset)
{
    CRC8 crc;
    const unsigned char ab[] = {'a', 'b'};
    const unsigned char c = 'c';
    EXPECT_EQ(crc.update(ab, 2), 0x78);
    EXPECT_EQ(crc.update(&c, 1), 0xA9);

    testing::internal::CaptureStdout();
    EXPECT_EQ(crc.update(nullptr, 4), 0xA9);
    EXPECT_EQ(crc.update(ab, 0), 0xA9);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "CRC8::update failed! input data invalidate!\nCRC8::update failed! input data invalidate!\n");

    crc.reset();
    EXPECT_EQ(crc.result(), 0);
    EXPECT_EQ(crc.update(ab, 2), 0x78);
}

// ---- Base64 ----

TEST(Base64, EncodeVectors)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"abc", "YWJj"},
        {"ab", "YWI="},   {std::string("\xFF\xFE\x00", 3), "//4A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base64Encode(c.first.data(), c.first.size()), c.second) << c.first;
    EXPECT_EQ(base64Encode(nullptr, 0), "");
}

TEST(Base64, DecodeStopsAtPaddingOrForeignCharacter)
{
    const std::pair<std::string, std::string> cases[] = {
        {"YWJj", "abc"},   {"YWJj\rZm9v", "abc"}, {"YWI=", "ab"},       {"YQ==", "a"},
        {"Y", ""},         {"YW", "a"},           {"YWJ", "ab"},        {"", ""},
        {"Zm9vYmFy", "foobar"}, {"YW*Jj", "a"},   {"YWJj=Zm9v", "abc"}, {"//4A", std::string("\xFF\xFE\x00", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base64Decode(c.first), c.second) << c.first;
}

TEST(Base64, AllByteValuesRoundTrip)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    for (size_t length : {size_t(1), size_t(2), size_t(3), size_t(255), size_t(256)})
        EXPECT_EQ(base64Decode(base64Encode(all.data(), length)), all.substr(0, length));
}

// ---- RC4 and the credential cipher ----

TEST(RC4Test, MatchesAnIndependentImplementation)
{
    Reference reference;
    const std::string key = "Key";
    const std::string data = text(1000);
    RC4 rc4;
    rc4.SetKey(key.data(), key.size());
    std::vector<char> out(data.size());
    rc4.Transform(data.data(), out.data(), data.size());
    EXPECT_EQ(std::string(out.begin(), out.end()), reference.rc4(key, data));

    // The well-known vector: key "Key", plain text "Plaintext".
    RC4 known;
    known.SetKey("Key", 3);
    char cipher[9];
    known.Transform("Plaintext", cipher, 9);
    EXPECT_EQ(toHex(std::string(cipher, 9)), "bbf316e8d940af0ad3");
}

TEST(CredentialCipher, EmptyTextStaysEmpty)
{
    EXPECT_EQ(OvaroEncryptHelper::encryptRC4Base64(""), "");
    EXPECT_EQ(OvaroEncryptHelper::decryptRC4Base64(""), "");
}

TEST(CredentialCipher, LineBreaksAndAgreementWithReference)
{
    TempDir dir;
    dir.useAsDataDirectory();
    Reference reference;
    struct Case {
        size_t length;
        size_t encodedLength;
    };
    // Text + NUL gives ceil((n + 1) / 3) * 4 characters, with CR LF after each 72.
    const Case cases[] = {{10, 16}, {53, 74}, {54, 78}, {107, 148}, {600, 826}, {2000, 2742}};
    for (const Case& c : cases) {
        std::string plain = text(c.length);
        std::string encrypted = OvaroEncryptHelper::encryptRC4Base64(plain);
        EXPECT_EQ(encrypted.size(), c.encodedLength) << c.length;
        EXPECT_EQ(encrypted, reference.cipher(kDefaultKey, plain)) << c.length;
        EXPECT_EQ(OvaroEncryptHelper::decryptRC4Base64(encrypted), plain) << c.length;
    }

    std::string ten = OvaroEncryptHelper::encryptRC4Base64(text(10));
    EXPECT_EQ(ten.find('\r'), std::string::npos);
    std::string fiftyThree = OvaroEncryptHelper::encryptRC4Base64(text(53));
    EXPECT_EQ(fiftyThree.substr(72), "\r\n");
}

TEST(CredentialCipher, SharedKeyComesFromTheConfiguration)
{
    TempDir dir;
    dir.useAsDataDirectory();
    Reference reference;
    const std::string plain = "operator password";
    std::string withDefault = OvaroEncryptHelper::encryptRC4Base64(plain);

    const std::string key = "another-shared-key-of-36-characters!";
    dir.write("config.ini", "[Log]\nLevel=CU:3\n[Crypt]\nSharedKey=" + key + "\n");
    std::string withSetting = OvaroEncryptHelper::encryptRC4Base64(plain);
    EXPECT_NE(withSetting, withDefault);
    EXPECT_EQ(withSetting, reference.cipher(key, plain));
    EXPECT_EQ(OvaroEncryptHelper::decryptRC4Base64(withSetting), plain);

    // An empty setting means the default.
    dir.write("config.ini", "[Crypt]\nSharedKey=\n");
    EXPECT_EQ(OvaroEncryptHelper::encryptRC4Base64(plain), withDefault);
}

TEST(CredentialCipher, DecryptionEndsAtTheFirstNul)
{
    TempDir dir;
    dir.useAsDataDirectory();
    std::string withNul("abc\0def", 7);
    EXPECT_EQ(OvaroEncryptHelper::decryptRC4Base64(OvaroEncryptHelper::encryptRC4Base64(withNul)), "abc");
}

// ---- Digests ----

TEST(Digests, Md5)
{
    EXPECT_EQ(getMD5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(getMD5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(getMD5String("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

namespace {

std::string sha1Hex(const std::string& data, size_t chunk)
{
    SHA1_CONTEXT context;
    sha1_initssl(&context);
    std::string copy = data;
    for (size_t at = 0; at < copy.size(); at += chunk)
        sha1_writessl(&context, reinterpret_cast<unsigned char*>(&copy[at]), std::min(chunk, copy.size() - at));
    sha1_finalssl(&context);
    return toHex(std::string(reinterpret_cast<char*>(context.buf), 20));
}

} // namespace

TEST(Digests, Sha1KnownVectors)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sha1Hex(c.first, 1 << 20), c.second) << c.first.size();
        EXPECT_EQ(sha1Hex(c.first, 7), c.second) << c.first.size();
    }
}

TEST(Digests, Sha1AgreesWithSha1sumAcrossBlockBoundaries)
{
    TempDir dir;
    for (size_t length : {size_t(55), size_t(56), size_t(63), size_t(64), size_t(65), size_t(119), size_t(1000)}) {
        std::string data = text(length);
        std::string path = dir.write("data", data);
        std::string expected = runCommand("sha1sum " + path).substr(0, 40);
        EXPECT_EQ(sha1Hex(data, 64), expected) << length;
    }
}

TEST(Digests, GetSha1StringWritesTwentyOneBytes)
{
    char out[32];
    std::memset(out, 0x5A, sizeof(out));
    char abc[] = "abc";
    getSHA1Stringssl(out, abc);
    EXPECT_EQ(toHex(std::string(out, 20)), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(out[20], '\0');
    EXPECT_EQ(out[21], 0x5A);

    // The digest bytes may themselves hold NULs; all 20 are written.
    std::memset(out, 0x5A, sizeof(out));
    char empty[] = "";
    getSHA1Stringssl(out, empty);
    EXPECT_EQ(toHex(std::string(out, 20)), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(out[20], '\0');
}

// ---- Hexadecimal digits and URL encoding ----

TEST(UrlCoding, HexDigits)
{
    const char digits[] = "0123456789ABCDEF";
    for (unsigned char n = 0; n < 16; ++n) {
        EXPECT_EQ(ToHex(n), static_cast<unsigned char>(digits[n]));
        EXPECT_EQ(FromHex(static_cast<unsigned char>(digits[n])), n);
        EXPECT_EQ(FromHex(static_cast<unsigned char>(std::tolower(digits[n]))), n);
    }
}

TEST(UrlCoding, EncodeAndDecodeTable)
{
    const std::pair<std::string, std::string> encode[] = {
        {"a b/c", "a+b%2Fc"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"\xC3\xA9", "%C3%A9"},
        {"a+b=c&d", "a%2Bb%3Dc%26d"},
        {"", ""},
    };
    for (const auto& c : encode) {
        EXPECT_EQ(UrlEncode(c.first), c.second) << c.first;
        EXPECT_EQ(UrlDecode(c.second), c.first) << c.second;
    }
    // A "%" without two characters after it is kept with the rest.
    const std::pair<std::string, std::string> decode[] = {
        {"%2f", "/"}, {"100%", "100%"}, {"%4", "%4"}, {"ab%4", "ab%4"}, {"%41%42+", "AB "}, {"+%2B", " +"},
    };
    for (const auto& c : decode)
        EXPECT_EQ(UrlDecode(c.first), c.second) << c.first;
}

TEST(UrlCoding, PocoVariants)
{
    EXPECT_EQ(UrlEncodePoco("a b/c?", "/?"), "a%20b%2Fc%3F");
    EXPECT_EQ(UrlEncodePoco("a b/c?", ""), "a%20b/c?");
    EXPECT_EQ(UrlDecodePoco("a+b%20c%2F"), "a+b c/");
    EXPECT_THROW(UrlDecodePoco("%zz"), Poco::URISyntaxException);
    EXPECT_THROW(UrlDecodePoco("abc%"), Poco::URISyntaxException);
}

TEST(AesPlaceholders, DoNothing)
{
    std::string value = "secret";
    EXPECT_EQ(AESECBModeEncrypt(value), "");
    EXPECT_EQ(AESECBModeDecrypt(value), "");
    EXPECT_EQ(value, "secret");
}
