/*
 * Holds the out-of-line parts of small layout values: their reflected fields, their text forms,
 * the clamping of a limited point, and the copying of a local placement from one scene object to
 * another.
 */
#include "Korrin/Data/Geometry.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(URectOffset) {
    FIELD(_Left).Alias("m_Left");
    FIELD(_Right).Alias("m_Right");
    FIELD(_Top).Alias("m_Top");
    FIELD(_Bottom).Alias("m_Bottom");
}

REFLECT_STRUCT(MinMaxVector2) {
    type.Shorthand("Vector");
    FIELD(_Vector);
    FIELD(_MinMax);
}

REFLECT_STRUCT(Size) {
    FIELD(Width).Json("W");
    FIELD(Height).Json("H");
}

REFLECT_STRUCT(TransformSnapshot) {
    FIELD(position).Alias("Position");
    FIELD(rotation).Alias("Rotation");
    FIELD(scale).Alias("Scale");
}

std::string URectOffset::ToString() const {
    return fmt::format("(l:{} r:{} t:{} b:{})", _Left, _Right, _Top, _Bottom);
}

void MinMaxVector2::SetValue(Vector2 value) {
    // The limits are packed as min x, max x, min y, max y. With the default limits of 0 to 1,
    // (1.5, -2) becomes (1, 0). EnforceLimits sends the stored point through here again.
    _Vector = {Math::Clamp(value.x, _MinMax.x, _MinMax.y), Math::Clamp(value.y, _MinMax.z, _MinMax.w)};
}

std::string Size::ToString() const {
    return fmt::format("({}, {})", Width, Height);
}

TransformSnapshot TransformSnapshot::FromTransform(const SceneObject& object) {
    return {object.LocalPosition(), object.LocalRotation(), object.LocalScale()};
}

// Position, rotation and scale are relative to the parent, so under a different parent the same
// snapshot can give another world placement.
void TransformSnapshot::ApplyTo(SceneObject& object) const {
    object.SetLocalPosition(position);
    object.SetLocalRotation(rotation);
    object.SetLocalScale(scale);
}

}  // namespace Korrin
