#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A colour with straight (not premultiplied) alpha; channels run from 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static const Color WHITE, BLACK, CLEAR, GRAY, RED, GREEN, BLUE, YELLOW, CYAN, MAGENTA;

    /// Reads "#rrggbb", "#rrggbbaa" and the short forms "#rgb" and "#rgba".
    static std::optional<Color> Parse(std::string_view text);
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    /// "#RRGGBB", with "AA" added unless the colour is opaque.
    std::string ToHex() const;
    /// Red in the lowest byte, alpha in the highest.
    uint32_t ToRgba8() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::WHITE{1, 1, 1};
inline constexpr Color Color::BLACK{0, 0, 0};
inline constexpr Color Color::CLEAR{0, 0, 0, 0};
inline constexpr Color Color::GRAY{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::RED{1, 0, 0};
inline constexpr Color Color::GREEN{0, 1, 0};
inline constexpr Color Color::BLUE{0, 0, 1};
inline constexpr Color Color::YELLOW{1, 1, 0};
inline constexpr Color Color::CYAN{0, 1, 1};
inline constexpr Color Color::MAGENTA{1, 0, 1};

Color Lerp(Color from, Color to, float t);
Color LerpUnclamped(Color from, Color to, float t);

}  // namespace Engine
