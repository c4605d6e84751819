/*
 * Derives a key and vector from a password, and converts between cipher bytes and the Base64 text
 * that is stored. Crypt's constructor calls DeriveKey once and keeps both halves for every later
 * call. Encryption runs the cipher first and Base64 second, and DecryptText undoes the two in
 * reverse order. The decrypting step reaches it as a plain function with an untyped pointer, so
 * one compiled body serves every cipher type.
 */
#include "Korrin/Saving/Storage/Crypt.h"

#include "Engine/Core/Log.h"
#include "Engine/Crypto/Crypto.h"
#include "Korrin/Prelude.h"

namespace Korrin {

namespace {
constexpr size_t VECTOR_SIZE = 16;
}

std::string AesCipher::Encrypt(std::string_view plain, std::string_view key, std::string_view vector) const {
    return Crypto::AesEncrypt(plain, key, vector);
}

std::string AesCipher::Decrypt(std::string_view cipher, std::string_view key, std::string_view vector) const {
    return Crypto::AesDecrypt(cipher, key, vector);
}

namespace CryptDetail {

std::pair<std::string, std::string> DeriveKey(std::string_view password, std::string_view salt, int keySize,
                                              int iterations) {
    // The default 128 bits give a 16-byte key, so 32 bytes are derived: 0 to 15 are the key and 16
    // to 31 the vector.
    const auto keyLength = static_cast<size_t>(keySize / 8);
    const std::string derived = Crypto::Pbkdf2(password, salt, iterations, keyLength + VECTOR_SIZE);
    return {derived.substr(0, keyLength), derived.substr(keyLength)};
}

std::string ToText(const std::string& cipherBytes) {
    return Crypto::ToBase64(cipherBytes);
}

std::optional<std::string> DecryptText(std::string_view text, bool catchError,
                                       std::string (*decrypt)(const void* crypt, std::string_view), const void* crypt) {
    std::string cipher;
    try {
        cipher = Crypto::FromBase64(text);
    } catch (const Crypto::DataError&) {
        if (!catchError) throw;
        return std::nullopt;
    }
    try {
        // Empty cipher bytes never reach the cipher: they give an empty text, which callers can
        // tell from the nothing of a failure.
        std::string plain = cipher.empty() ? "" : decrypt(crypt, cipher);
        if (plain.empty()) {
            // The bytes are the text here, so an empty result is both of these at once.
            Log::Warning("[Crypt] Decryption problem - input with length '{}' decrypted to 0 bytes", text.size());
            Log::Warning("[Crypt] Decryption problem - UTF8 encoded data are null or empty");
        }
        return plain;
    } catch (const Crypto::DataError& error) {
        Log::Warning("[Crypt] Decryption Exception: {}", error.what());
        if (!catchError) throw;
        return std::nullopt;
    }
}

}  // namespace CryptDetail

}  // namespace Korrin
