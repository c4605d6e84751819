/*
 * Draws random tokens, computes SHA-256 digests and HMACs, converts bytes to and from text, and
 * checks Ed25519 signatures, with OpenSSL and the system's random source doing the cryptography.
 * The functions share no state and may be called in any order. Bytes travel in strings that may
 * hold zeros, so lengths are passed along explicitly. Failure takes two forms: random or digest
 * calls that fail throw `std::runtime_error`, while malformed text, keys or signatures give
 * `nullopt` or false.
 */
#include "Server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/random.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace Server::Secrets {

namespace {
std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 15];
    }
    return text;
}
}  // namespace

// The text is twice as long as `bytes`: 16 gives 32 lowercase digits.
std::string RandomHex(size_t bytes) {
    std::string buffer(bytes, '\0');
    size_t filled = 0;
    while (filled < bytes) {
        // `getrandom` may deliver fewer bytes than asked for, so each turn requests just the rest,
        // behind what is already filled.
        ssize_t got = getrandom(buffer.data() + filled, bytes - filled, 0);
        if (got < 0) {
            throw std::runtime_error("the system gave no random bytes");
        }
        filled += static_cast<size_t>(got);
    }
    return Hex(reinterpret_cast<const unsigned char*>(buffer.data()), bytes);
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr)) {
        throw std::runtime_error("SHA-256 failed");
    }
    return Hex(digest, length);
}

// Returns the 32 raw bytes of the digest, not text; `HmacHex` is the printable form.
std::string Hmac(std::string_view key, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length)) {
        throw std::runtime_error("HMAC failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string HmacHex(std::string_view key, std::string_view text) {
    std::string digest = Hmac(key, text);
    return Hex(reinterpret_cast<const unsigned char*>(digest.data()), digest.size());
}

// Writes no `=` padding. The byte 0x4D leaves `T` (010011) and two bits over, 01, which are filled
// up with zeros to 010000, `Q`: the result is `TQ`.
std::string ToBase64Url(std::string_view bytes) {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t bits = 0;
    int count = 0;
    for (unsigned char byte : bytes) {
        // Old bits may fall off the top: at most 4 are still pending here, so 12 of the 32 matter.
        bits = (bits << 8) | byte;
        count += 8;
        while (count >= 6) {
            count -= 6;
            text += ALPHABET[(bits >> count) & 63];
        }
    }
    if (count > 0) {
        text += ALPHABET[(bits << (6 - count)) & 63];
    }
    return text;
}

// Takes the standard and the URL alphabet, even mixed, with or without padding. Whitespace, or a
// `=` before the end, gives `nullopt`; empty text gives an empty string.
std::optional<std::string> FromBase64(std::string_view text) {
    while (!text.empty() && text.back() == '=') {
        text.remove_suffix(1);
    }
    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int value = c >= 'A' && c <= 'Z'   ? c - 'A'
                    : c >= 'a' && c <= 'z' ? c - 'a' + 26
                    : c >= '0' && c <= '9' ? c - '0' + 52
                    : c == '+' || c == '-' ? 62
                    : c == '/' || c == '_' ? 63
                                           : -1;
        if (value < 0) {
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            // `TQ` brings 12 bits: the upper 8 become 0x4D and the last 4 are dropped.
            bytes += static_cast<char>((bits >> count) & 255);
        }
    }
    // A lone sixth of a byte is no encoding of anything.
    if (count >= 6) {
        return std::nullopt;
    }
    return bytes;
}

// Reads digits of either case, so `4d` and `4D` both give 4 * 16 + 13 = 77. Empty text is valid
// and gives no bytes.
std::optional<std::string> FromHex(std::string_view text) {
    auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    if (text.size() % 2) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = digit(text[i]);
        int low = digit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

namespace {
using KeyPointer = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Null unless the key is 32 raw bytes that OpenSSL accepts. The length is tested first because the
// call reads 32 bytes whatever the view holds.
KeyPointer Ed25519Key(std::string_view publicKey) {
    return KeyPointer(publicKey.size() == 32
                          ? EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                        reinterpret_cast<const unsigned char*>(publicKey.data()), 32)
                          : nullptr,
                      EVP_PKEY_free);
}
}  // namespace

bool IsEd25519PublicKey(std::string_view publicKey) {
    return Ed25519Key(publicKey) != nullptr;
}

bool VerifyEd25519(std::string_view publicKey, std::string_view message, std::string_view signature) {
    KeyPointer key = Ed25519Key(publicKey);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The order matters: key and context must be known to exist before the last condition uses
    // them. No digest is named, as Ed25519 does its own hashing.
    if (!key || !context || signature.size() != 64 ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    // OpenSSL may report an error as a negative number, which would read as true; 1 alone means a
    // match.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

// Lengths are compared first, since `CRYPTO_memcmp` reads `a.size()` bytes of both. Its time
// depends on that length, not on where the contents differ; unequal lengths return at once.
bool EqualInConstantTime(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Server::Secrets
