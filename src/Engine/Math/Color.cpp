/*
 * Converts colours between float channels, hex text and packed bytes, and blends them. Both ways
 * of writing a colour go through ToByte, which clamps, so a channel out of range cannot spill into
 * its neighbour.
 */
#include "Engine/Math/Color.h"

#include <fmt/format.h>

#include "Engine/Format/Strings.h"
#include "Engine/Math/Math.h"

namespace Engine {

namespace {

uint32_t ToByte(float channel) {
    return static_cast<uint32_t>(Math::RoundToInt(Math::Clamp01(channel) * 255));
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);

    std::string digits;
    const bool isShort = text.size() == 3 || text.size() == 4;
    // Short forms double each digit: "#f80" becomes "ff8800", and then "ff8800ff" with the opaque
    // alpha added below.
    for (const char digit : text) digits.append(isShort ? 2 : 1, digit);
    if (digits.size() == 6) digits += "ff";

    const auto bits = Strings::ParseHex(digits);
    if (digits.size() != 8 || !bits) return std::nullopt;
    const auto byte = [&](int shift) { return static_cast<uint8_t>(*bits >> shift); };
    return FromBytes(byte(24), byte(16), byte(8), byte(0));
}

std::string Color::ToHex() const {
    const std::string rgb = fmt::format("#{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
    // Compares the rounded byte, so an alpha of 0.999 counts as opaque and is left out.
    return ToByte(a) == 255 ? rgb : fmt::format("{}{:02X}", rgb, ToByte(a));
}

uint32_t Color::ToRgba8() const {
    return ToByte(r) | ToByte(g) << 8 | ToByte(b) << 16 | ToByte(a) << 24;
}

Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Math::Clamp01(t));
}
// A t outside 0 to 1 goes past the end colours, and the channels may leave their range.
Color LerpUnclamped(Color from, Color to, float t) {
    return from + (to - from) * t;
}

}  // namespace Engine
