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
    explicit ColorGradient(ColorGradientKind kind) : _Kind(kind) {}
    ColorGradient(Color topLeft, Color topRight, Color bottomLeft, Color bottomRight);
    /// The text renderer's corner colours (top left, top right, bottom left, bottom right), as one plain gradient.
    ColorGradient(const std::array<Color, 4>& corners)  // NOLINT: converts freely, as a value
        : _TopLeft(corners[0]), _TopRight(corners[1]), _BottomLeft(corners[2]), _BottomRight(corners[3]) {}
    /// As the text renderer takes its corner colours.
    operator std::array<Color, 4>() const { return {_TopLeft, _TopRight, _BottomLeft, _BottomRight}; }  // NOLINT

    ColorGradientKind Kind() const { return _Kind; }
    void SetKind(ColorGradientKind kind) { _Kind = kind; }
    Color TopLeft() const { return _TopLeft; }
    Color TopRight() const { return _TopRight; }
    Color BottomLeft() const { return _BottomLeft; }
    Color BottomRight() const { return _BottomRight; }
    void SetTopLeft(Color color) { _TopLeft = color; }
    void SetTopRight(Color color) { _TopRight = color; }
    void SetBottomLeft(Color color) { _BottomLeft = color; }
    void SetBottomRight(Color color) { _BottomRight = color; }

    Color Top() const { return _TopLeft; }
    Color Bottom() const { return _BottomLeft; }
    Color Left() const { return _TopLeft; }
    Color Right() const { return _TopRight; }
    Color All() const { return _TopLeft; }
    void SetTop(Color color) { _TopLeft = _TopRight = color; }
    void SetBottom(Color color) { _BottomLeft = _BottomRight = color; }
    void SetLeft(Color color) { _TopLeft = _BottomLeft = color; }
    void SetRight(Color color) { _TopRight = _BottomRight = color; }
    void SetAll(Color color) { _TopLeft = _TopRight = _BottomLeft = _BottomRight = color; }

private:
    ColorGradientKind _Kind = ColorGradientKind::Single;
    Color _TopLeft;
    Color _TopRight;
    Color _BottomLeft;
    Color _BottomRight;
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
    GradientKey(Color color, float position) : _Color(color), _Position(position) {}
    bool operator==(const GradientKey&) const = default;

    Color GetColor() const { return _Color; }
    float Position() const { return _Position; }
    void SetColor(Color color) { _Color = color; }
    void SetPosition(float position) { _Position = position; }

private:
    Color _Color = Color::CLEAR;
    float _Position = 0;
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
    void SetColor(size_t index, Color color) { _Keys.at(index).SetColor(color); }
    void SetPosition(size_t index, float position) { _Keys.at(index).SetPosition(position); }
    Color Evaluate(float position) const override;

private:
    std::vector<GradientKey> _Keys{{Color::GREEN, 0}, {Color::RED, 1}};
};

/// A gradient that several displays share.
class Gradient1DPreset final : public Asset {
    REFLECTED(Gradient1DPreset);

public:
    const Ref<GradientMultiKey1D>& Gradient() const { return _Gradient; }

private:
    Ref<GradientMultiKey1D> _Gradient = New<GradientMultiKey1D>();
};

}  // namespace Korrin

template <>
struct std::hash<Korrin::GradientKey> {
    size_t operator()(const Korrin::GradientKey& key) const {
        const Engine::Color color = key.GetColor();
        return Engine::HashOf(color.r, color.g, color.b, color.a, key.Position());
    }
};
