#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

#include "Engine/Crypto/Crypto.h"
#include "Korrin/Prelude.h"

/// Raw DEFLATE for text, bytes and streams; a string holds either. Malformed input throws Crypto::DataError.
namespace Korrin::inline Core::inline ExtensionMethods::CompressionExtensions {

using Crypto::CompressionLevel;

std::string Compress(std::string_view bytes);
std::string Decompress(std::string_view compressed);
std::string CompressToBase64(std::string_view text);
std::string DecompressFromBase64(std::string_view base64);
/// The same bytes as Compress, as a byte array.
std::vector<uint8_t> CompressToByteArray(std::string_view text);
std::string DecompressFromByteArray(std::span<const uint8_t> bytes);

// Compressing reads a stream from its start, decompressing from where it stands.
void CompressTo(std::istream& input, std::ostream& output, CompressionLevel level = CompressionLevel::Fastest);
void DecompressTo(std::istream& input, std::ostream& output);
std::string CompressFromStream(std::istream& input, CompressionLevel level = CompressionLevel::Fastest);
/// Stands at its end, as after writing: seek to the start to read it.
std::stringstream DecompressToStream(std::string_view compressed);

}  // namespace Korrin::inline Core::inline ExtensionMethods::CompressionExtensions
