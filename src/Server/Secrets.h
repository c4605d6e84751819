#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The few cryptographic steps of sessions, platform codes and signed tokens.
namespace Server::Secrets {

/// `bytes` random bytes from the operating system, as lower-case hex. Throws when the system has none to give.
std::string RandomHex(size_t bytes);
/// SHA-256 as lower-case hex.
std::string Sha256Hex(std::string_view text);
/// HMAC-SHA256 as lower-case hex.
std::string HmacHex(std::string_view key, std::string_view text);
/// HMAC-SHA256 as its 32 bytes.
std::string Hmac(std::string_view key, std::string_view text);
/// Base64 in the URL-safe alphabet, without padding, as web tokens write it.
std::string ToBase64Url(std::string_view bytes);
/// Reads both alphabets, padded or not; none for anything else.
std::optional<std::string> FromBase64(std::string_view text);
/// The bytes of lower- or upper-case hex; none when the text is not hex.
std::optional<std::string> FromHex(std::string_view text);
/// Whether a 32-byte Ed25519 public key is one that verifies anything.
bool IsEd25519PublicKey(std::string_view publicKey);
/// Whether `signature` (64 bytes) is the Ed25519 signature of `message` under the 32-byte `publicKey`.
bool VerifyEd25519(std::string_view publicKey, std::string_view message, std::string_view signature);
/// Compares in a time that does not depend on where the texts differ.
bool EqualInConstantTime(std::string_view a, std::string_view b);

}  // namespace Server::Secrets
