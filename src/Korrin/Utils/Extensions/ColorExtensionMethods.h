/*
 * Each helper takes a colour by value and returns a new one, so the caller's colour stays as it
 * was, and a channel may leave the range 0 to 1 until Clamp brings it back.
 */
#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Math.h"
#include "Korrin/Prelude.h"

/// Colours with some of their channels replaced or scaled.
namespace Korrin::inline Core::inline ExtensionMethods::ColorExtensionMethods {

// clang-format off
constexpr Color WithR(Color c, float r) { return {r, c.g, c.b, c.a}; }
constexpr Color WithG(Color c, float g) { return {c.r, g, c.b, c.a}; }
constexpr Color WithB(Color c, float b) { return {c.r, c.g, b, c.a}; }
constexpr Color WithA(Color c, float a) { return c.WithAlpha(a); }
constexpr Color WithRGB(Color c, float r, float g, float b) { return {r, g, b, c.a}; }
constexpr Color MultiplyComponents(Color c, float r, float g, float b, float a = 1) { return c * Color{r, g, b, a}; }
// Alpha is kept because its factor defaults to 1: a scale of 2 turns {0.1, 0.2, 0.3, 0.5} into
// {0.2, 0.4, 0.6, 0.5}.
constexpr Color MultiplyRGB(Color c, float scale) { return MultiplyComponents(c, scale, scale, scale); }
constexpr Color MultiplyRGBA(Color c, float scale) { return c * scale; }
// clang-format on

constexpr Color Clamp(Color c) {
    return {Math::Clamp01(c.r), Math::Clamp01(c.g), Math::Clamp01(c.b), Math::Clamp01(c.a)};
}

}  // namespace Korrin::inline Core::inline ExtensionMethods::ColorExtensionMethods
