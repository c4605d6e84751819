#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace Korrin {

/// The symmetric cipher of save files: AES in CBC mode, with PKCS#7 padding.
struct AesCipher {
    std::string Encrypt(std::string_view plain, std::string_view key, std::string_view vector) const;
    /// Throws a Crypto::DataError for bytes that were not made with this key.
    std::string Decrypt(std::string_view cipher, std::string_view key, std::string_view vector) const;
};

namespace CryptDetail {
/// The key, of `keySize` bits, and the vector after it, from PBKDF2 with HMAC-SHA1.
std::pair<std::string, std::string> DeriveKey(std::string_view password, std::string_view salt, int keySize,
                                              int iterations);
std::string ToText(const std::string& cipherBytes);
/// Nothing when the text is not Base64, or the decryption fails; without `catchError` the failure is thrown.
std::optional<std::string> DecryptText(std::string_view text, bool catchError,
                                       std::string (*decrypt)(const void* crypt, std::string_view), const void* crypt);
}  // namespace CryptDetail

/// The cipher of save files, T, under a key and vector derived from a password, as Base64. It keeps the curious out, no
/// more; the weak derivation is part of the file format.
template <class T = AesCipher>
class Crypt {
public:
    /// The salt's bytes are those of the text.
    Crypt(std::string_view password, std::string_view salt, int keySize = 128, int iterations = 2) {
        std::tie(_keyBytes, _vectorBytes) = CryptDetail::DeriveKey(password, salt, keySize, iterations);
    }

    std::string Encrypt(std::string_view text) const {
        return CryptDetail::ToText(_cipher.Encrypt(text, _keyBytes, _vectorBytes));
    }
    /// Nothing when the text is not Base64, or was not made with this key; without `catchError` that is thrown.
    std::optional<std::string> Decrypt(std::string_view text, bool catchError = true) const {
        return CryptDetail::DecryptText(text, catchError, &DecryptBytes, this);
    }

private:
    static std::string DecryptBytes(const void* crypt, std::string_view bytes) {
        const auto& self = *static_cast<const Crypt*>(crypt);
        return self._cipher.Decrypt(bytes, self._keyBytes, self._vectorBytes);
    }

    T _cipher;
    std::string _keyBytes;
    std::string _vectorBytes;
};

}  // namespace Korrin
