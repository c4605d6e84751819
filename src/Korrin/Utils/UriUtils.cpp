/*
 * Converts between query strings and ordered parameters. Decoding splits the text on its
 * separators first and unescapes the pieces afterwards; encoding escapes each key and value before
 * adding separators. That order keeps an escaped "&" or "=" inside its value.
 */
#include "Korrin/Utils/UriUtils.h"

#include "Engine/Format/Strings.h"

namespace Korrin::UriUtils {

namespace {

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        // The cast keeps bytes above 7F from formatting as negative numbers: a byte C3 becomes
        // "%C3".
        escaped += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<uint8_t>(c));
    }
    return escaped;
}

/// A "%" that no two digits follow stands for itself.
std::string Unescape(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte =
            text[i] == '%' && i + 2 < text.size() ? Strings::ParseHex(text.substr(i + 1, 2)) : std::nullopt;
        plain += byte ? static_cast<char>(*byte) : text[i];
        // Skips the two digits, so that text is decoded once: "%2526" gives "%26", not "&".
        if (byte) i += 2;
    }
    return plain;
}

}  // namespace

Parameters DecodeParameters(std::string_view query) {
    if (const size_t mark = query.find('?'); mark != query.npos) query.remove_prefix(mark + 1);
    Parameters parameters;
    for (const std::string& piece : Strings::Split(query, '&')) {
        const size_t equals = piece.find('=');
        // Drops pieces with no name or no "="; "a=" is kept with an empty value.
        if (equals == 0 || equals == piece.npos) continue;
        const std::string name = Unescape(piece.substr(0, equals));
        std::string key = name;
        // Tries suffixes until a key is free: "a=1&a=2&a2=3" gives a, a2 and a22.
        for (int number = 2; parameters.contains(key); ++number) key = name + std::to_string(number);
        parameters[key] = Unescape(piece.substr(equals + 1));
    }
    return parameters;
}

std::string Encode(const Parameters& parameters, std::string_view url) {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : parameters) pairs.push_back(Escape(key) + "=" + Escape(value));
    return fmt::format("{}{}{}", url, url.empty() ? "" : "?", Strings::Join(pairs, "&"));
}

}  // namespace Korrin::UriUtils
