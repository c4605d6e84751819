#pragma once

#include <array>
#include <vector>

#include "Engine/Core/HashOf.h"
#include "Engine/Math/Color.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// How an author meant a ColorGradient; the colours do not depend on it.
enum class ColorGradientKind { Single, Horizontal, Vertical, Corner };

/// A colour for each corner of a rectangle.
struct ColorGradient {
    REFLECTED_STRUCT(ColorGradient);

    ColorGradient() = default;
    explicit ColorGradient(Color color) { SetAll(color); }
    explicit ColorGradient(ColorGradientKind kind) : Kind(kind) {}
    ColorGradient(Color topLeft, Color topRight, Color bottomLeft, Color bottomRight);
    /// The text renderer's corner colours (top left, top right, bottom left, bottom right), as one plain gradient.
    ColorGradient(const std::array<Color, 4>& corners)  // NOLINT: converts freely, as a value
        : TopLeft(corners[0]), TopRight(corners[1]), BottomLeft(corners[2]), BottomRight(corners[3]) {}
    /// As the text renderer takes its corner colours.
    operator std::array<Color, 4>() const { return {TopLeft, TopRight, BottomLeft, BottomRight}; }  // NOLINT

    Color Top() const { return TopLeft; }
    Color Bottom() const { return BottomLeft; }
    Color Left() const { return TopLeft; }
    Color Right() const { return TopRight; }
    Color All() const { return TopLeft; }
    void SetTop(Color color) { TopLeft = TopRight = color; }
    void SetBottom(Color color) { BottomLeft = BottomRight = color; }
    void SetLeft(Color color) { TopLeft = BottomLeft = color; }
    void SetRight(Color color) { TopRight = BottomRight = color; }
    void SetAll(Color color) { TopLeft = TopRight = BottomLeft = BottomRight = color; }

    ColorGradientKind Kind = ColorGradientKind::Single;
    Color TopLeft;
    Color TopRight;
    Color BottomLeft;
    Color BottomRight;
};

/// A colour for each position from 0 to 1.
class IGradient1D : public virtual Object {
public:
    virtual Color Evaluate(float position) const = 0;
};

/// The colour at one position of a gradient.
struct GradientKey {
    REFLECTED_STRUCT(GradientKey);

    GradientKey() = default;
    GradientKey(Engine::Color color, float position) : Color(color), Position(position) {}
    bool operator==(const GradientKey&) const = default;

    Engine::Color Color = Engine::Color::CLEAR;
    float Position = 0;
};

/// Blends between keys whose positions ascend. It starts as green to red.
class GradientMultiKey1D final : public IGradient1D {
    REFLECTED(GradientMultiKey1D);

public:
    /// With that many clear keys at position 0.
    static Ref<GradientMultiKey1D> Create(size_t keyCount);

    void SetColor(size_t index, float position, Color color) { _Keys.at(index) = {color, position}; }
    void SetColor(size_t index, float position, float r, float g, float b, float a) {
        SetColor(index, position, Color{r, g, b, a});
    }
    void SetColor(size_t index, Color color) { _Keys.at(index).Color = color; }
    void SetPosition(size_t index, float position) { _Keys.at(index).Position = position; }
    Color Evaluate(float position) const override;

private:
    std::vector<GradientKey> _Keys{{Color::GREEN, 0}, {Color::RED, 1}};
};

/// A gradient that several displays share.
class Gradient1DPreset final : public Asset {
    REFLECTED(Gradient1DPreset);

public:
    Ref<GradientMultiKey1D> Gradient = New<GradientMultiKey1D>();
};

}  // namespace Korrin

template <>
struct std::hash<Korrin::GradientKey> {
    size_t operator()(const Korrin::GradientKey& key) const {
        return Engine::HashOf(key.Color.r, key.Color.g, key.Color.b, key.Color.a, key.Position);
    }
};
