/*
 * Draws a particle system through the interface's mesh in place of the cameras, which are told on
 * waking to leave it out. While it plays, the mesh is marked for rebuilding each late update, with
 * one quad for each particle.
 */
#include "Engine/UI/ParticleGraphic.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/EffectSprite.h"
#include "Engine/Rendering/ParticleSystem.h"

namespace Engine {

REFLECT(ParticleGraphic, Graphic) {}

void ParticleGraphic::OnWake() {
    Graphic::OnWake();
    _system = GetComponent<ParticleSystem>();
    if (_system) _system->SeenByCameras = false;
}

void ParticleGraphic::OnLateUpdate() {
    const bool playing = _system && _system->IsPlaying();
    // The exchange stands first so that it runs every time. It also gives one more rebuild after
    // playing stops, which removes the last particles.
    if (std::exchange(_wasPlaying, playing) || playing) SetVerticesDirty();
}

void ParticleGraphic::PopulateMesh(UIMesh& mesh) {
    if (!_system) return;
    Sprite& sprite = _system->Picture ? *_system->Picture : EffectSprite::Of(_system->Shape, _system->Additive);
    const SpriteRegion& region = sprite.Region();
    mesh.Use(UIShading::Picture, region.Page.Get());
    _system->ForEachParticle([&](const Particle& particle) {
        const EffectQuad quad = _system->QuadOf(particle, Owner().Right(), Owner().Up());
        mesh.AddQuad({-1, -1, 2, 2}, region.Uv, {.Tint = particle.Tint * GetColor()});
        // The corner (1, -1) becomes Center + Right - Up in world space, then a point local to
        // this object.
        for (UIVertex& corner : std::span(mesh.Vertices).last(4)) {
            const Vector3 world = quad.Center + quad.Right * corner.Position.x + quad.Up * corner.Position.y;
            corner.Position = Owner().InverseTransformPoint(world);
        }
    });
}

}  // namespace Engine
