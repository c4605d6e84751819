#include "Korrin/Saving/Storage/Crypt.h"

#include "Engine/Core/Log.h"
#include "Engine/Crypto/Crypto.h"
#include "Korrin/Prelude.h"

namespace Korrin {

namespace {
constexpr size_t VECTOR_SIZE = 16;
}

Crypt::Crypt(std::string_view password, std::string_view salt, int keySize, int iterations) {
    const auto keyLength = static_cast<size_t>(keySize / 8);
    const std::string derived = Crypto::Pbkdf2(password, salt, iterations, keyLength + VECTOR_SIZE);
    _keyBytes = derived.substr(0, keyLength);
    _vectorBytes = derived.substr(keyLength);
}

std::string Crypt::Encrypt(std::string_view text) const {
    return Crypto::ToBase64(Crypto::AesEncrypt(text, _keyBytes, _vectorBytes));
}

std::optional<std::string> Crypt::Decrypt(std::string_view text) const {
    std::optional<std::string> cipher;
    try {
        cipher = Crypto::FromBase64(text);
        std::string plain = cipher->empty() ? "" : Crypto::AesDecrypt(*cipher, _keyBytes, _vectorBytes);
        if (plain.empty()) {
            // The bytes are the text here, so an empty result is both of these at once.
            Log::Warning("[Crypt] Decryption problem - input with length '{}' decrypted to 0 bytes", text.size());
            Log::Warning("[Crypt] Decryption problem - UTF8 encoded data are null or empty");
        }
        return plain;
    } catch (const Crypto::DataError& error) {
        if (cipher) Log::Warning("[Crypt] Decryption Exception: {}", error.what());
        return std::nullopt;
    }
}

}  // namespace Korrin
