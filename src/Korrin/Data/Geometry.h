#pragma once

#include <string>

#include "Engine/Math/Vector.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Padding on the four sides of a rectangle.
struct URectOffset {
    REFLECTED_STRUCT(URectOffset);

    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
    std::string ToString() const;

    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
};

/// A point that stays within limits on each axis.
class MinMaxVector2 {
public:
    REFLECTED_STRUCT(MinMaxVector2);

    MinMaxVector2() = default;
    MinMaxVector2(float minX, float maxX, float minY, float maxY) : _MinMax(minX, maxX, minY, maxY) {}

    Vector2 Value() const { return _Vector; }
    void SetValue(Vector2 value);
    void EnforceLimits() { SetValue(_Vector); }
    float x() const { return _Vector.x; }
    float y() const { return _Vector.y; }
    operator Vector2() const { return _Vector; }
    /// With z = 0.
    operator Vector3() const { return {_Vector, 0}; }

private:
    Vector2 _Vector{0};
    Vector4 _MinMax{0, 1, 0, 1};  ///< The limits of x, then those of y.
};

/// The size of a grid.
struct Size {
    REFLECTED_STRUCT(Size);

    int Length() const { return Width * Height; }
    bool Contains(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }
    bool Contains(Vector2Int cell) const { return Contains(cell.x, cell.y); }
    std::string ToString() const;
    bool operator==(const Size&) const = default;

    int Width = 0;
    int Height = 0;
};

/// The local placement of a scene object.
struct TransformSnapshot {
    REFLECTED_STRUCT(TransformSnapshot);

    static TransformSnapshot FromTransform(const SceneObject& object);
    void ApplyTo(SceneObject& object) const;
    bool operator==(const TransformSnapshot&) const = default;

    Vector3 Position{0};
    Quaternion Rotation = IDENTITY_ROTATION;
    Vector3 Scale{1};
};

}  // namespace Korrin
