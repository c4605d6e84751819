/*
 * Wraps OpenSSL and zlib in functions that read bytes through views and return new strings. AES
 * encryption and decryption share one helper that differs by a flag, and both Ed25519 functions
 * read the PEM through another. Nothing is kept between calls, and contexts, keys and streams
 * belong to unique pointers, so a throw half-way still frees them. Bytes that prove malformed
 * raise `DataError`; wrong key sizes, oversized input and library failures raise other exceptions.
 */
#include "Engine/Crypto/Crypto.h"

#define ZLIB_CONST
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace Engine::Crypto {
namespace {

// A digit's position is its six-bit value: 'A' is 0, 'a' 26, '0' 52 and '/' 63. `FromBase64`
// relies on this order.
constexpr std::string_view BASE64_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t AES_BLOCK = 16;
// Negative window bits make zlib write and expect no header or checksum. `Deflate` and `Inflate`
// must agree on it to read each other's data.
constexpr int RAW_DEFLATE = -MAX_WBITS;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}
// The libraries write straight into the string, so it needs its full size beforehand and must not
// be resized while they use the pointer.
unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

/// The libraries count in ints, and their output can be larger than their input.
int Size(std::string_view bytes) {
    // Half the range leaves room for growth: the 1,073,741,823 bytes let through here become
    // 1,431,655,764 characters of Base64, which still fit an int.
    if (bytes.size() > std::numeric_limits<int>::max() / 2) throw std::length_error("Too much data at once");
    return static_cast<int>(bytes.size());
}

void Require(bool succeeded, const char* step) {
    if (!succeeded) throw std::runtime_error(std::string(step) + " failed");
}

// OpenSSL gets the key as a bare pointer and reads as many bytes as the cipher needs, so the
// cipher has to follow from the key's real length.
const EVP_CIPHER* AesFor(std::string_view key) {
    switch (key.size()) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: throw std::invalid_argument("An AES key has 16, 24 or 32 bytes");
    }
}

std::string Aes(std::string_view input, std::string_view key, std::string_view vector, bool encrypt) {
    // The vector too is passed without its length; a shorter one would be read past its end.
    if (vector.size() != AES_BLOCK) throw std::invalid_argument("An AES vector has 16 bytes");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    Require(context && EVP_CipherInit_ex(context.get(), AesFor(key), nullptr, In(key), In(vector), encrypt), "AES");

    // Padding adds 1 to 16 bytes, so 5 bytes encrypt to 16, and 16 to 32. One spare block covers
    // the worst case.
    std::string output(input.size() + AES_BLOCK, '\0');
    int body = 0;
    int tail = 0;
    Require(EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Size(input)), "AES");
    // Writes the last block behind the body. When decrypting, this is where a wrong length or bad
    // padding shows. A 20-byte text, encrypted to 32 bytes, comes back as a body of 16 and a tail
    // of 4.
    if (!EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail)) {
        throw DataError("The data is damaged, or the key is wrong");
    }
    output.resize(body + tail);
    return output;
}

// `Optimal` means zlib's default balance of speed and size, not its highest level.
int ZlibLevel(CompressionLevel level) {
    if (level == CompressionLevel::NoCompression) return Z_NO_COMPRESSION;
    return level == CompressionLevel::Fastest ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    // Four characters for each group of three bytes begun, and one for the null that
    // `EVP_EncodeBlock` appends: 4 bytes reserve 9, and the resize to the returned 8 drops the
    // null.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), Size(bytes)));
    return text;
}

// OpenSSL's decoders accept misplaced padding, or stop quietly at a stray character.
std::string FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (digits.size() % 4 != 0) throw DataError("Base64 text has a wrong length");
    // At most two are taken off. A third, or one in the middle, stays and is refused below, since
    // '=' is not in the alphabet.
    for (int padding = 0; padding < 2 && digits.ends_with('='); ++padding) digits.pop_back();

    std::string bytes;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char digit : digits) {
        const std::size_t value = BASE64_ALPHABET.find(digit);
        if (value == std::string_view::npos) throw DataError("Base64 text has an invalid character");
        // Bits queue up until a byte is complete, and the cast below keeps only the low eight.
        // "TWE=" gives 19, 22 and 4: after 12 bits 1238 >> 4 is 77, 'M'; after the third digit
        // 79236 >> 2 ends in 97, 'a', and two bits are left over and dropped.
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount < 8) continue;
        bitCount -= 8;
        bytes += static_cast<char>(bits >> bitCount);
    }
    return bytes;
}

std::string Md5(std::string_view bytes) {
    std::string digest(16, '\0');
    Require(EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, EVP_md5(), nullptr), "MD5");
    return digest;
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest, &length)) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

namespace {

using PrivateKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

PrivateKey ReadEd25519PrivateKey(std::string_view pem) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> text(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                         BIO_free);
    PrivateKey key(text ? PEM_read_bio_PrivateKey(text.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    // Other kinds of key, such as RSA, parse just as well, so the type needs its own check.
    // Callers see null for both failures.
    if (key && EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) key.reset();
    return key;
}

}  // namespace

std::string Ed25519Sign(std::string_view privateKeyPem, std::string_view bytes) {
    const PrivateKey key = ReadEd25519PrivateKey(privateKeyPem);
    if (!key) throw DataError("not an Ed25519 private key");
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(64, '\0');
    size_t size = signature.size();
    // Ed25519 hashes the message itself: the digest stays null, and the message goes in with one
    // call instead of piecemeal updates.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, In(bytes),
                       bytes.size()) != 1) {
        throw std::runtime_error("Ed25519 signing failed");
    }
    signature.resize(size);
    return signature;
}

bool IsEd25519PrivateKey(std::string_view privateKeyPem) {
    return ReadEd25519PrivateKey(privateKeyPem) != nullptr;
}

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // Without the throw, a failing generator would hand out the zeros that the string was filled
    // with.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("no random bytes");
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // The bytes must be unsigned, or those from 0x80 up would give negative indices. 0xAF gives 10
    // and 15, "af".
    for (const unsigned char byte : bytes) {
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 15];
    }
    return hex;
}

std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations, std::size_t length) {
    std::string key(length, '\0');
    Require(
        PKCS5_PBKDF2_HMAC_SHA1(password.data(), Size(password), In(salt), Size(salt), iterations, Size(key), Out(key)),
        "PBKDF2");
    return key;
}

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view vector) {
    return Aes(plain, key, vector, true);
}

std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view vector) {
    return Aes(cipher, key, vector, false);
}

std::string Deflate(std::string_view bytes, CompressionLevel level) {
    z_stream stream{.next_in = In(bytes), .avail_in = static_cast<uInt>(Size(bytes))};
    Require(deflateInit2(&stream, ZlibLevel(level), Z_DEFLATED, RAW_DEFLATE, 8, Z_DEFAULT_STRATEGY) == Z_OK, "Deflate");
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> cleanUp(&stream, deflateEnd);

    // `deflateBound` needs the initialised stream and gives the worst case for its settings, so a
    // single finishing call suffices and a result other than `Z_STREAM_END` is a failure.
    std::string compressed(deflateBound(&stream, stream.avail_in), '\0');
    stream.next_out = Out(compressed);
    stream.avail_out = static_cast<uInt>(compressed.size());
    Require(deflate(&stream, Z_FINISH) == Z_STREAM_END, "Deflate");
    compressed.resize(stream.total_out);
    return compressed;
}

std::string Inflate(std::string_view compressed, std::size_t maxSize) {
    // An empty string is no valid DEFLATE stream, but is taken as empty data instead of damage.
    if (compressed.empty()) return {};
    z_stream stream{.next_in = In(compressed), .avail_in = static_cast<uInt>(Size(compressed))};
    Require(inflateInit2(&stream, RAW_DEFLATE) == Z_OK, "Inflate");
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanUp(&stream, inflateEnd);

    std::string bytes;
    std::string chunk(16 << 10, '\0');
    while (true) {
        stream.next_out = Out(chunk);
        stream.avail_out = static_cast<uInt>(chunk.size());
        // Input that runs out before the end marker yields `Z_BUF_ERROR`, so a cut stream throws
        // instead of looping for ever.
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) throw DataError("The compressed data is damaged or cut short");
        // Checked before the chunk is appended, so the result never outgrows `maxSize`, however
        // far a small input expands. Exactly `maxSize` bytes still pass.
        if (stream.total_out > maxSize) throw DataError("The compressed data is too large");
        bytes.append(chunk, 0, chunk.size() - stream.avail_out);
        if (status == Z_STREAM_END) return bytes;
    }
}

}  // namespace Engine::Crypto
