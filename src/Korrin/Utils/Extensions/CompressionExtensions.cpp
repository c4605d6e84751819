/*
 * Compresses and restores data held whole in memory; the array, Base64 and stream forms convert
 * around the same Deflate and Inflate calls. Streams are read to their end before any work starts,
 * so memory use grows with their content.
 */
#include "Korrin/Utils/Extensions/CompressionExtensions.h"

#include <iterator>
#include <sstream>

namespace Korrin::inline Core::inline ExtensionMethods::CompressionExtensions {

namespace {

std::string ReadToEnd(std::istream& input) {
    // Stream buffer iterators skip no whitespace, so binary data arrives unchanged, starting from
    // the stream's current position.
    return {std::istreambuf_iterator<char>(input), {}};
}

}  // namespace

std::string Compress(std::string_view bytes) {
    return Crypto::Deflate(bytes);
}

std::string Decompress(std::string_view compressed) {
    return Crypto::Inflate(compressed);
}

std::string CompressToBase64(std::string_view text) {
    return Crypto::ToBase64(Compress(text));
}

std::string DecompressFromBase64(std::string_view base64) {
    return Decompress(Crypto::FromBase64(base64));
}

std::vector<uint8_t> CompressToByteArray(std::string_view text) {
    const std::string compressed = Compress(text);
    return {compressed.begin(), compressed.end()};
}

std::string DecompressFromByteArray(std::span<const uint8_t> bytes) {
    return Decompress(std::string(bytes.begin(), bytes.end()));
}

void CompressTo(std::istream& input, std::ostream& output, CompressionLevel level) {
    output << CompressFromStream(input, level);
}

void DecompressTo(std::istream& input, std::ostream& output) {
    // The output is touched only after all the input has been inflated, so malformed data throws
    // before anything is written.
    output << Decompress(ReadToEnd(input));
}

std::string CompressFromStream(std::istream& input, CompressionLevel level) {
    // Flags are cleared first because seekg does nothing on a failed stream, such as one already
    // read past its end.
    input.clear();
    input.seekg(0);
    return Crypto::Deflate(ReadToEnd(input), level);
}

std::stringstream DecompressToStream(std::string_view compressed) {
    std::stringstream stream;
    stream << Decompress(compressed);
    // As a stream that has just been written: it stands at its end.
    stream.seekg(0, std::ios::end);
    return stream;
}

}  // namespace Korrin::inline Core::inline ExtensionMethods::CompressionExtensions
