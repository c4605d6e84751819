#pragma once

#include <string>

#include "Engine/Math/Vector.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A vector's or a rotation's components, hashed in order.
template <class T>
size_t HashOfComponents(const T& value) {
    size_t hash = 0;
    for (int i = 0; i < T::length(); ++i)
        hash = hash * 31 + std::hash<std::remove_cvref_t<decltype(value[i])>>()(value[i]);
    return hash;
}

/// The hashes of a snapshot's fields, in field order, folded as hash * 397 ^ the next.
inline size_t FoldHashes(std::initializer_list<size_t> hashes) {
    size_t folded = 0;
    bool first = true;
    for (const size_t hash : hashes) folded = std::exchange(first, false) ? hash : folded * 397 ^ hash;
    return folded;
}

/// Padding on the four sides of a rectangle.
struct URectOffset {
    REFLECTED_STRUCT(URectOffset);

    URectOffset() = default;
    URectOffset(float left, float right, float top, float bottom)
        : _Left(left), _Right(right), _Top(top), _Bottom(bottom) {}

    float Left() const { return _Left; }
    float Right() const { return _Right; }
    float Top() const { return _Top; }
    float Bottom() const { return _Bottom; }
    float Horizontal() const { return _Left + _Right; }
    float Vertical() const { return _Top + _Bottom; }
    std::string ToString() const;

    float _Left = 0;
    float _Right = 0;
    float _Top = 0;
    float _Bottom = 0;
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

    Size() = default;
    Size(int width, int height) : Width(width), Height(height) {}

    int Length() const { return Width * Height; }
    bool Contains(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }
    bool Contains(Vector2Int cell) const { return Contains(cell.x, cell.y); }
    std::string ToString() const;
    bool operator==(const Size&) const = default;
    size_t GetHashCode() const { return static_cast<size_t>(Width ^ Height); }

    int Width = 0;
    int Height = 0;
};

/// The local placement of a scene object.
class TransformSnapshot {
public:
    REFLECTED_STRUCT(TransformSnapshot);

    TransformSnapshot() = default;
    TransformSnapshot(Vector3 position, Quaternion rotation, Vector3 scale)
        : position(position), rotation(rotation), scale(scale) {}

    static TransformSnapshot FromTransform(const SceneObject& object);
    void ApplyTo(SceneObject& object) const;
    bool operator==(const TransformSnapshot&) const = default;
    /// As a layout snapshot's: position, rotation, scale.
    size_t GetHashCode() const {
        return FoldHashes({HashOfComponents(position), HashOfComponents(rotation), HashOfComponents(scale)});
    }

    Vector3 Position() const { return position; }
    Quaternion Rotation() const { return rotation; }
    Vector3 Scale() const { return scale; }

private:
    Vector3 position{0};
    Quaternion rotation = IDENTITY_ROTATION;
    Vector3 scale{1};
};

}  // namespace Korrin
