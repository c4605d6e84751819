/*
 * Turns the text of an app link into the parameter map that actions read. TryParse first checks
 * the whole text for length, forbidden characters and scheme, then cuts out the query, splits it
 * at `&` and decodes each name and value on its own. A failed check leaves through Refuse, so a
 * caller gets the full map or nothing.
 */
#include "Korrin/DeepLinking/DeepLinkData.h"

#include <algorithm>

#include "Engine/Format/Strings.h"

namespace Korrin {

namespace {

/// A link arrives whole from the system; its length is bounded so that a runaway one costs nothing.
constexpr size_t MAX_LENGTH = 2048;

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// Runs after the query has been split, so an escaped separator is plain data: `a%26b` becomes
// `a&b` and starts no new pair. `%4a` gives 4 * 16 + 10 = 74, the letter J.
std::optional<std::string> Decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] != '%') {
            decoded += text[i];
        } else {
            // Both digits must lie inside the text: `%4` at the end has i + 2 equal to the size
            // and is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return decoded;
}

bool IsPrintable(std::string_view text) {
    return std::ranges::none_of(text, [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters, so unescaped UTF-8 would be refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f;
    });
}

std::optional<DeepLinkData> Refuse(std::string* reason, std::string why) {
    if (reason) *reason = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<DeepLinkData> DeepLinkUrl::TryParse(std::string_view url, std::string* reason) {
    if (url.size() > MAX_LENGTH) return Refuse(reason, fmt::format("it is longer than {} characters", MAX_LENGTH));
    if (!IsPrintable(url)) return Refuse(reason, "it holds a space or a control character");
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos || !Strings::EqualsIgnoreCase(url.substr(0, colon), SCHEME))
        return Refuse(reason, fmt::format("it does not begin with {}://", SCHEME));

    std::string_view rest = url.substr(colon + 3);
    // The fragment goes before the search for `?`, so a question mark behind `#` starts no query.
    // Without a `#`, npos keeps the whole text.
    rest = rest.substr(0, rest.find('#'));
    const size_t question = rest.find('?');
    DeepLinkData data;
    if (question == std::string_view::npos) return data;

    for (const std::string& pair : Strings::Split(rest.substr(question + 1), '&')) {
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        // Only the first `=` divides: `a=b=c` gives `a` the value `b=c`, and a bare `a` gets an
        // empty value.
        const std::optional<std::string> name = Decode(std::string_view(pair).substr(0, equals));
        const std::optional<std::string> value =
            equals == std::string::npos ? std::string() : Decode(std::string_view(pair).substr(equals + 1));
        if (!name || !value) return Refuse(reason, fmt::format("'{}' has a broken %-escape", pair));
        if (name->empty()) return Refuse(reason, fmt::format("'{}' has no name", pair));
        if (!data.try_emplace(*name, *value).second)
            return Refuse(reason, fmt::format("it gives '{}' more than once", *name));
    }
    return data;
}

}  // namespace Korrin
