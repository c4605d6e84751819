#pragma once

#include <functional>
#include <vector>

#include "Engine/Rendering/EffectRenderer.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tweens/AnimationCurve.h"
#include "Engine/Tweens/Gradient.h"

namespace Engine {

class RandomGenerator;

/// Whether a call also reaches the particle systems below the object.
enum class WithChildren { No, Yes };

/// One particle as it is now, in the world.
struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    float Size = 0;
    float Angle = 0;
    Color Tint;
};

/// Sparks, smoke and motes. Only their births are recorded: where a particle is follows from its seed and age when
/// it is drawn, so a frame that is not drawn costs the same however many there are.
/// A Vector2 below is a range that each particle picks from. Sizes and speeds follow the object's scale.
class ParticleSystem final : public AEffectRenderer {
    REFLECTED(ParticleSystem);

public:
    ParticleSystem() : AEffectRenderer(EffectShape::Glow) {}

    // When they are born.
    float Duration = 1;
    float StartDelay = 0;
    bool Loop = false;
    bool Prewarm = false;  ///< A loop starts as if it had long been running.
    bool PlayOnEnable = true;
    bool UnscaledTime = false;
    int Burst = 0;   ///< At the start of each run.
    float Rate = 0;  ///< Per second.

    // Where they go.
    Vector3 Area;      ///< The size of the box that they start in.
    float Radius = 0;  ///< How far along their direction they start.
    Vector3 Direction = Vectors::UP;
    Vector2 Spread{0, 180};  ///< Degrees off that direction: [0, 30] is a cone, 90 a ring.
    Vector2 Speed{1};
    float Gravity = 0;
    float Drag = 0;
    bool WorldSpace = true;  ///< Otherwise they move with the object.

    // How they look.
    Vector2 Lifetime{1};
    Vector2 Size{0.2f};
    AnimationCurve SizeOverLife = AnimationCurve::Constant(1);
    /// Multiplies the tint.
    Gradient ColorOverLife{{{0.4f, Color::WHITE}, {1, Color::WHITE.WithAlpha(0)}}};
    std::vector<Color> Palette;  ///< Each particle takes one of these, too.
    Vector2 Spin;                ///< Degrees per second; one that spins starts at any angle.
    float Stretch = 0;           ///< Drawn out over this many seconds of its way.
    bool Flat = false;           ///< Lying level, not facing the camera.
    Ref<Sprite> Picture;         ///< In place of the shape.
    bool SeenByCameras = true;   ///< Not while a ParticleGraphic shows it.

    /// Starts a run from its beginning; particles that are alive stay.
    void Play(WithChildren children = WithChildren::Yes);
    /// Stops the births; the particles live out their lives.
    void Stop(WithChildren children = WithChildren::Yes);
    void Clear(WithChildren children = WithChildren::Yes);
    void Emit(int count);
    bool IsEmitting() const { return _emitting; }
    /// Emitting, or with particles that may be alive.
    bool IsPlaying() const;
    /// Seconds from Play until one run's last particle has gone, here and below.
    float TotalDuration() const;

    void ForEachParticle(const std::function<void(const Particle&)>& visit) const;
    /// The particle, turned or stretched, in the plane of those two axes.
    EffectQuad QuadOf(const Particle& particle, const Vector3& right, const Vector3& up) const;
    void Submit(DrawList& list) const override;

private:
    /// Particles that were born together.
    struct Birth {
        double Time;
        uint64_t Seed;
        int Count;
        Vector3 Position;
        Quaternion Rotation;
        float Scale;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    /// Calls `visit` with this system, and with those below it if `children` says so.
    template <class Visit>
    void ForEachReached(WithChildren children, Visit visit);
    /// The clock that it follows: game time, or unscaled time.
    double SourceTime() const;
    /// Its own clock, also while it rests.
    double Now() const { return _resting ? _clock + (SourceTime() - _restingSince) : _clock; }
    /// Puts its late update back on the list, and brings its clock up to the last late update on the way.
    void Wake();
    void AddBirth(double time, int count);
    void Advance(float seconds);
    void EmitDue(float seconds);
    float LongestLife() const { return std::max(Lifetime.x, Lifetime.y); }
    std::optional<Particle> Evaluate(const Birth& birth, double now, RandomGenerator& random) const;

    /// In the order of their times. Those emitted between late updates are stamped at the next: until then they wait at
    /// the back with an infinite time, and are just born.
    std::vector<Birth> _births;
    double _clock = 0;
    /// While it has nothing to emit, its late update rests and its clock follows its source from this moment.
    double _restingSince = 0;
    float _runTime = 0;  ///< Negative during the delay.
    float _owed = 0;     ///< The fraction of a particle that the rate has not given yet.
    bool _emitting = false;
    bool _burstDue = false;
    bool _prewarmDue = false;
    bool _resting = false;
    bool _stampDue = false;
};

}  // namespace Engine
