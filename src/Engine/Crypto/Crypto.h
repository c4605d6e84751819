#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

/// Ciphers, hashes, encodings and compression. Bytes travel in strings. Safe on any thread.
namespace Engine::Crypto {

/// Input that is not what it claims to be: malformed Base64, a wrong key, a damaged stream.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The standard alphabet, with padding.
std::string ToBase64(std::string_view bytes);
/// White space is skipped. Throws `DataError`.
std::string FromBase64(std::string_view text);

/// The 16-byte digest. Good for ids, not for secrets.
std::string Md5(std::string_view bytes);

/// The 32-byte HMAC-SHA256 of the bytes under the key.
std::string HmacSha256(std::string_view key, std::string_view bytes);
/// The 64-byte Ed25519 signature of the bytes under a private key in PEM. Throws `DataError` when the PEM holds no
/// Ed25519 private key.
std::string Ed25519Sign(std::string_view privateKeyPem, std::string_view bytes);
/// Whether the PEM text holds an Ed25519 private key.
bool IsEd25519PrivateKey(std::string_view privateKeyPem);
/// `count` bytes from a cryptographically secure generator.
std::string RandomBytes(std::size_t count);

/// Lower-case hexadecimal, two digits a byte.
std::string ToHex(std::string_view bytes);

/// `length` bytes of PBKDF2 with HMAC-SHA1.
std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations, std::size_t length);

/// AES in CBC mode with PKCS#7 padding. The key has 16, 24 or 32 bytes and the vector 16.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view vector);
/// Throws `DataError` on a wrong length or bad padding; a wrong key nearly always gives the latter.
std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view vector);

/// How hard `Deflate` tries.
enum class CompressionLevel { Optimal, Fastest, NoCompression };

/// Raw DEFLATE, with no header or checksum.
std::string Deflate(std::string_view bytes, CompressionLevel level = CompressionLevel::Fastest);
/// Throws `DataError` when the stream is damaged, cut short, or holds more than `maxSize` bytes.
std::string Inflate(std::string_view compressed, std::size_t maxSize = 256 << 20);

}  // namespace Engine::Crypto
