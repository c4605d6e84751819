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
/// Compares in a time that does not depend on where the texts differ.
bool EqualInConstantTime(std::string_view a, std::string_view b);

}  // namespace Server::Secrets
