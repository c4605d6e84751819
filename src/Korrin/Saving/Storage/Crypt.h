#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korrin {

/// The cipher of save files: AES-CBC under a key and vector derived from a password, as Base64. It keeps the curious
/// out, no more; the weak derivation is part of the file format.
class Crypt {
public:
    Crypt(std::string_view password, std::string_view salt, int keySize = 128, int iterations = 2);

    std::string Encrypt(std::string_view text) const;
    /// Nothing when the text is not Base64, or was not made with this key.
    std::optional<std::string> Decrypt(std::string_view text) const;

private:
    std::string _keyBytes;
    std::string _vectorBytes;
};

}  // namespace Korrin
