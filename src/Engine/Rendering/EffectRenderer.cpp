#include "Engine/Rendering/EffectRenderer.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Time/Time.h"

namespace Engine {

REFLECT(AEffectRenderer, Renderer) {
    FIELD(Shape);
    FIELD(Additive);
    FIELD(Core);
}

REFLECT(Glow, AEffectRenderer) {
    FIELD(Size);
    FIELD(Flat);
    FIELD(Pulse);
    FIELD(PulseRate);
}

REFLECT(BlobShadow, Renderer) {
    FIELD(Size);
    FIELD(GroundHeight);
}

void Glow::Submit(DrawList& list) const {
    const Vector3 position = Owner().Position();
    // The place shifts the phase, so that a row of lanterns does not beat as one.
    const double phase = Time::GameTime() * PulseRate * 2 * Math::PI + position.x * 1.7;
    const float size = Size * UniformScale() * (1 + Pulse * std::sin(phase));
    if (!Flat) return list.AddHalo(position, size, FadedTint(), Style());
    list.AddQuad({position, Owner().Right() * (size / 2), Owner().Forward() * (size / 2)}, FadedTint(), Style());
}

BlobShadow::BlobShadow() {
    Tint = MeshDecal::SHADE;
}

void BlobShadow::Submit(DrawList& list) const {
    const Vector3 position = Owner().Position();
    const float radius = Size * UniformScale() / 2;
    list.AddQuad({{position.x, GroundHeight, position.z}, Vectors::RIGHT * radius, Vectors::FORWARD * radius},
                 FadedTint(), {EffectShape::Shadow, 0, 0, SortingOrder});
}

}  // namespace Engine
