#include "Engine/Crypto/Crypto.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Engine::Crypto {
namespace {

std::string Hex(std::string_view bytes) {
    std::string text;
    for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

TEST(Crypto, Base64RoundTripsEveryPaddingAndRefusesMalformedText) {
    for (const auto& [bytes, text] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {{"\0\xff\xfe", 3}, "AP/+"}}) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    EXPECT_EQ(FromBase64("Zm9v\r\nYg==\n"), "foob");
    for (const char* text : {"Zg", "Zg=a", "Z===", "====", "Zg==Zg==", "Zm-v", "{\"a\":12}"}) {
        EXPECT_THROW(FromBase64(text), DataError) << text;
    }
}

TEST(Crypto, HashesMatchThePublishedVectors) {
    EXPECT_EQ(Hex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hex(Pbkdf2("password", "salt", 2, 20)), "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(ToHex(std::string("\0\x7f\xff", 3)), "007fff");
}

TEST(Crypto, Ed25519SignsAsThePublishedVectorAndRefusesOtherKeys) {
    // The first test vector of the Ed25519 standard: the empty message under its secret key, as PKCS#8 PEM.
    const std::string pem =
        "-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEIJ1hsZ3v/VpguoRK9JLsLMREScVpezJpGXA7rAMcrn9g\n"
        "-----END PRIVATE KEY-----\n";
    EXPECT_TRUE(IsEd25519PrivateKey(pem));
    EXPECT_EQ(ToHex(Ed25519Sign(pem, "")),
              "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0"
              "595bbe24655141438e7a100b");
    // An X25519 key is of the same curve but signs nothing.
    const std::string x25519 =
        "-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VuBCIEIJ1hsZ3v/VpguoRK9JLsLMREScVpezJpGXA7rAMcrn9g\n"
        "-----END PRIVATE KEY-----\n";
    for (const std::string& other : {x25519, std::string("a key for this test"), std::string()}) {
        EXPECT_FALSE(IsEd25519PrivateKey(other)) << other;
        EXPECT_THROW(Ed25519Sign(other, "text"), DataError) << other;
    }
    EXPECT_EQ(RandomBytes(16).size(), 16u);
    EXPECT_NE(RandomBytes(16), RandomBytes(16));
}

TEST(Crypto, AesMatchesTheOpenSslToolAndNoticesDamage) {
    const std::string key = "0123456789abcdef";
    const std::string vector = "fedcba9876543210";
    const std::string cipher = AesEncrypt("The lanterns are lit.", key, vector);

    EXPECT_EQ(ToBase64(cipher), "zdzEH0jaA+Hw6wujVizboO15obsVqQLboSESMYqaz1g=");
    EXPECT_EQ(AesDecrypt(cipher, key, vector), "The lanterns are lit.");
    EXPECT_EQ(AesDecrypt(AesEncrypt("", key, vector), key, vector), "");
    EXPECT_THROW(AesDecrypt(cipher, vector, vector), DataError);
    EXPECT_THROW(AesDecrypt(cipher.substr(1), key, vector), DataError);
    EXPECT_THROW(AesDecrypt("", key, vector), DataError);
    EXPECT_THROW(AesEncrypt("", "short", vector), std::invalid_argument);
    EXPECT_THROW(AesEncrypt("", key, "short"), std::invalid_argument);
}

TEST(Crypto, DeflateIsRawAndRoundTrips) {
    EXPECT_EQ(Hex(Deflate("hi", CompressionLevel::NoCompression)), "010200fdff6869");
    for (const auto level : {CompressionLevel::Optimal, CompressionLevel::Fastest, CompressionLevel::NoCompression}) {
        for (const std::string& bytes : {std::string(), std::string(100'000, 'x')}) {
            EXPECT_EQ(Inflate(Deflate(bytes, level)), bytes);
        }
    }
}

TEST(Crypto, InflateRefusesDamagedCutAndOversizedStreams) {
    const std::string compressed = Deflate(std::string(100'000, 'x'));
    EXPECT_THROW(Inflate("\xff\xff\xff"), DataError);
    EXPECT_THROW(Inflate(compressed.substr(0, compressed.size() / 2)), DataError);
    EXPECT_THROW(Inflate(compressed, 99'999), DataError);
}

}  // namespace
}  // namespace Engine::Crypto
