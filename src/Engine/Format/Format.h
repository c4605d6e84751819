#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "Engine/Format/Culture.h"
#include "Engine/Time/DateTime.h"

// Formatting by patterns that come from content, for players to read; messages for developers use fmt.
// No pattern is an error: what cannot be understood is copied to the result.
namespace Engine {

/// One value for a pattern. It owns its text, so it can be kept and formatted again in another language.
class FormatArgument {
public:
    using Value = std::variant<std::string, int64_t, uint64_t, float, double, TimeSpan, DateTime>;

    FormatArgument() = default;
    FormatArgument(std::string text) : _value(std::move(text)) {}
    FormatArgument(std::string_view text) : _value(std::string(text)) {}
    FormatArgument(const char* text) : _value(std::string(text ? text : "")) {}
    FormatArgument(char letter) : _value(std::string(1, letter)) {}
    FormatArgument(std::same_as<bool> auto flag) : _value(std::string(flag ? "True" : "False")) {}
    FormatArgument(std::signed_integral auto number) : _value(static_cast<int64_t>(number)) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    FormatArgument(T number) : _value(static_cast<uint64_t>(number)) {}
    FormatArgument(float number) : _value(number) {}
    FormatArgument(double number) : _value(number) {}
    FormatArgument(TimeSpan span) : _value(span) {}
    FormatArgument(DateTime time) : _value(time) {}
    template <class T>
        requires requires(const T& value) { std::string(value.ToString()); }
    FormatArgument(const T& value) : _value(std::string(value.ToString())) {}

    const Value& GetValue() const { return _value; }
    std::string ToString(std::string_view pattern = {}, const Culture& culture = Culture::Current()) const;

    bool operator==(const FormatArgument&) const = default;

private:
    Value _value;
};

/// Fills the items "{index[,width][:pattern]}" of a text; "{{" and "}}" are braces. A negative width aligns left.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments,
                       const Culture& culture = Culture::Current());

/// `Format("{0:0.##} of {1}", 2.5f, 10)` is "2.5 of 10".
template <class... Arguments>
std::string Format(const Culture& culture, std::string_view pattern, const Arguments&... arguments) {
    return FormatList(pattern, std::array<FormatArgument, sizeof...(Arguments)>{FormatArgument(arguments)...}, culture);
}
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    return Format(Culture::Current(), pattern, arguments...);
}

/// Takes a standard pattern (N0, F1, P2, D2, X, E, G, R) or a custom one ("0.##", "#,##0", "0%", "+0;-0;0").
/// Halves round away from zero. A float counts for 7 digits and a double for 15; only "R" always reads back exactly.
inline std::string FormatNumber(const FormatArgument& value, std::string_view pattern = {},
                                const Culture& culture = Culture::Current()) {
    return value.ToString(pattern, culture);
}

}  // namespace Engine
