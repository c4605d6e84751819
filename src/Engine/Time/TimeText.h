#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// What the text forms of `TimeSpan` and `DateTime` share.
namespace Engine::TimeText {

/// Takes pieces off the front of a text. After one mismatch it never succeeds.
class Reader {
public:
    explicit Reader(std::string_view text) : _rest(text) {}

    /// Takes the character if it comes next.
    bool Accept(char character);
    void Expect(char character) { _failed |= !Accept(character); }
    int Number(size_t maxDigits, int maxValue);
    /// ":mm[:ss[.fffffff]]", in ticks. Digits of the fraction beyond the most taken are left unread, and so fail.
    int64_t MinutesAndSeconds(size_t maxFractionDigits = std::string_view::npos);

    bool AtEnd() const { return _rest.empty(); }
    bool Succeeded() const { return !_failed && AtEnd(); }

private:
    std::string_view Digits(size_t maxCount);

    std::string_view _rest;
    bool _failed = false;
};

/// Gives the text for a run of one letter, or nothing when the letter has no meaning.
using FieldWriter = std::function<std::optional<std::string>(char letter, size_t count)>;

/// Copies a pattern with its fields filled in. Quotes and backslashes protect literal text.
/// Runs of f are the fraction of a second in `ticks`; runs of F drop its trailing zeros, and then a bare point.
std::string Expand(std::string_view pattern, uint64_t ticks, const FieldWriter& writeField);

std::string ZeroPadded(int64_t number, size_t width);

}  // namespace Engine::TimeText
