/*
 * Plays particle effects from a list of birth groups: each particle is worked out afresh from its
 * group's seed and its age whenever it is visited. Play arms a run and Emit adds a group by hand;
 * both wake the late update, which moves the system's own clock, lets EmitDue turn rate and burst
 * into births, and drops groups that have outlived the longest lifetime. ForEachParticle and
 * Evaluate then give the particles that Submit hands to the draw list. Births must stay in order
 * of time, since IsPlaying reads only the newest and Advance searches the list as sorted.
 */
#include "Engine/Rendering/ParticleSystem.h"

#include <algorithm>
#include <limits>

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Time/Time.h"

namespace Engine {

// SeenByCameras, the births and the state of a run are not listed here.
REFLECT(ParticleSystem, AEffectRenderer) {
    FIELD(Duration);
    FIELD(StartDelay);
    FIELD(Loop);
    FIELD(Prewarm);
    FIELD(PlayOnEnable);
    FIELD(UnscaledTime);
    FIELD(Burst);
    FIELD(Rate);
    FIELD(Area);
    FIELD(Radius);
    FIELD(Direction);
    FIELD(Spread);
    FIELD(Speed);
    FIELD(Gravity);
    FIELD(Drag);
    FIELD(WorldSpace);
    FIELD(Lifetime);
    FIELD(Size);
    FIELD(SizeOverLife);
    FIELD(ColorOverLife);
    FIELD(Palette);
    FIELD(Spin);
    FIELD(Stretch);
    FIELD(Flat);
    FIELD(Picture);
}

namespace {

constexpr int PREWARM_STEPS = 60;
/// The time of a birth that waits for its system's late update.
constexpr double UNSTAMPED = std::numeric_limits<double>::infinity();

float Pick(RandomGenerator& random, Vector2 range) {
    return Math::Lerp(range.x, range.y, random.Value());
}

/// Evenly over the band of the sphere that lies those angles off `axis`.
Vector3 PickDirection(RandomGenerator& random, Vector3 axis, Vector2 degrees) {
    // The area of a band on a sphere grows with the difference of the cosines, so picking the
    // cosine evenly spreads directions evenly; picking the angle would crowd them at the axis. [0,
    // 180] gives 1 to -1, the whole sphere, and [90, 90] gives 0, a ring. The max keeps a rounding
    // error from reaching the square root as a negative.
    const float along = Pick(random, glm::cos(degrees * Math::DEG_TO_RAD));
    const Vector2 across = random.OnUnitCircle() * std::sqrt(std::max(0.0f, 1 - along * along));
    return FromToRotation(Vectors::UP, axis) * Vector3(across.x, along, across.y);
}

}  // namespace

template <class Visit>
void ParticleSystem::ForEachReached(WithChildren children, Visit visit) {
    // A pooled effect plays each system on its own as it is enabled: that needs no list.
    if (children == WithChildren::No) return visit(*this);
    for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>()) visit(*system);
}

void ParticleSystem::Play(WithChildren children) {
    // The first particles come with the late update, when whoever started the effect has also placed it.
    ForEachReached(children, [](ParticleSystem& system) {
        system._emitting = system._burstDue = true;
        system._prewarmDue = system.Prewarm && system.Loop;
        // Counts up from below zero: EmitDue gives nothing until it reaches 0, so a delay of 0.5
        // starts at -0.5.
        system._runTime = -system.StartDelay;
        system._owed = 0;
        system.Wake();
    });
}

void ParticleSystem::Stop(WithChildren children) {
    ForEachReached(children, [](ParticleSystem& system) { system._emitting = false; });
}

void ParticleSystem::Clear(WithChildren children) {
    ForEachReached(children, [](ParticleSystem& system) { system._births.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Its clock moves on in the late update, and a birth takes the time from before that move, wherever in the frame
    // it was asked for: the late update stamps it.
    AddBirth(UNSTAMPED, count);
    // The infinite time sorts behind every stamped birth, so the list stays in order until the
    // late update replaces it.
    _stampDue = true;
    Wake();
}

void ParticleSystem::AddBirth(double time, int count) {
    if (count <= 0) return;
    _births.push_back(
        {time, Random::Cosmetic().NextBits(), count, Owner().Position(), Owner().Rotation(), UniformScale()});
}

bool ParticleSystem::IsPlaying() const {
    // The newest birth is enough, as the list is in order of time. With a longest life of 2, a
    // last birth at 8.5 counts as playing until the clock reads 10.5; an unstamped one always
    // counts.
    return _emitting || (!_births.empty() && _births.back().Time > Now() - LongestLife());
}

float ParticleSystem::TotalDuration() const {
    float total = 0;
    for (const ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        // A pure burst is born at once, so Duration counts only with a rate: delay 0.5, duration 2
        // and lifetimes up to 1.5 make 4 seconds, or 2 without a rate.
        total = std::max(total, system->StartDelay + (system->Rate > 0 ? system->Duration : 0) + system->LongestLife());
    }
    return total;
}

double ParticleSystem::SourceTime() const {
    return UnscaledTime ? Time::UnscaledTime() : Time::GameTime();
}

void ParticleSystem::Wake() {
    WakeHook(LATE_UPDATE);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (PlayOnEnable) Play(WithChildren::No);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    _emitting = false;
    _births.clear();
}

void ParticleSystem::OnLateUpdate() {
    const float seconds = UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Up to where its clock stood after the last late update, as if it had moved on in each.
    if (std::exchange(_resting, false)) _clock += SourceTime() - seconds - _restingSince;
    if (std::exchange(_stampDue, false)) {
        // Unstamped births sit together at the back, so the walk ends at the first stamped one. It
        // must come before Advance, which appends births of its own and moves the clock.
        for (auto birth = _births.rbegin(); birth != _births.rend() && birth->Time == UNSTAMPED; ++birth) {
            birth->Time = _clock;
        }
    }
    if (IsPlaying()) {
        if (std::exchange(_prewarmDue, false)) {
            // The steps add up to one longest life, after which a steady loop has as many
            // particles as it will hold. A start delay runs down in these steps, too.
            for (int step = 0; step < PREWARM_STEPS; ++step) Advance(LongestLife() / PREWARM_STEPS);
        }
        Advance(seconds);
    }
    // Most effects are one burst: the particles live out their lives from their births alone, and many such
    // effects cost nothing until one is played again.
    if (_emitting || _prewarmDue) return;
    // From here Now follows the source clock, so living particles keep aging. Expired births stay
    // in the list until the next Advance, but Evaluate yields nothing for them.
    _resting = true;
    _restingSince = SourceTime();
    SleepHook(LATE_UPDATE);
}

void ParticleSystem::Advance(float seconds) {
    // Births take the time before the step, so the clock must move afterwards: they are already
    // one step old when first drawn.
    if (_emitting) EmitDue(seconds);
    _clock += seconds;
    const double oldest = _clock - LongestLife();
    if (_births.empty() || _births.front().Time > oldest) return;
    _births.erase(_births.begin(), std::ranges::upper_bound(_births, oldest, {}, &Birth::Time));
}

void ParticleSystem::EmitDue(float seconds) {
    // Time spent in the delay earns nothing: going from -0.1 to 0.2 at a rate of 10 gives 2
    // particles, not 3.
    const float from = std::max(_runTime, 0.0f);
    _runTime += seconds;
    if (_runTime < 0) return;

    // A single run is cut off at Duration, while a loop counts straight across its seam. The whole
    // part is born now and the rest is carried over: 1.5 owed gives 1 particle and leaves 0.5.
    _owed += Rate * std::max(0.0f, (Loop ? _runTime : std::min(_runTime, Duration)) - from);
    const int steady = Math::FloorToInt(_owed);
    _owed -= steady;
    AddBirth(_clock, steady + (std::exchange(_burstDue, false) ? Burst : 0));

    if (!Loop) {
        _emitting = Rate > 0 && _runTime < Duration;
    } else if (_runTime >= Duration) {
        // Keeps the overshoot, so 1.03 in a loop of 1 second goes on from 0.03. A Duration of 0
        // would make fmod return NaN. The new burst comes with the next step.
        _runTime = Duration > 0 ? std::fmod(_runTime, Duration) : 0;
        _burstDue = true;
    }
}

void ParticleSystem::ForEachParticle(const std::function<void(const Particle&)>& visit) const {
    const double now = Now();
    for (Birth birth : _births) {
        // Until its late update, a birth asked for since is as young as can be.
        if (birth.Time == UNSTAMPED) birth.Time = now;
        if (!WorldSpace) {
            // The copy takes the object's present place, so every living particle follows it; the
            // recorded birth stays as it was.
            birth = {birth.Time, birth.Seed, birth.Count, Owner().Position(), Owner().Rotation(), UniformScale()};
        }
        for (int i = 0; i < birth.Count; ++i) {
            // The same seed for the same particle on each visit makes its picks repeat. Adding or
            // moving a draw in Evaluate changes the picks after it.
            RandomGenerator random(birth.Seed + i);
            if (const std::optional<Particle> particle = Evaluate(birth, now, random)) visit(*particle);
        }
    }
}

std::optional<Particle> ParticleSystem::Evaluate(const Birth& birth, double now, RandomGenerator& random) const {
    const float age = now - birth.Time;
    const float lifetime = Pick(random, Lifetime);
    // Leaving here also keeps a lifetime of 0 out of the division below.
    if (age >= lifetime) return std::nullopt;
    const float life = age / lifetime;

    const Vector3 direction = PickDirection(random, Direction, Spread);
    const Vector3 start = Area * (Vector3{random.Value(), random.Value(), random.Value()} - 0.5f) + direction * Radius;
    const Vector3 launch = birth.Rotation * direction * Pick(random, Speed);
    const Vector3 pull = Vectors::DOWN * Gravity;

    // The exact solution of v' = pull - Drag * v.
    const bool drags = Drag > 0.01f;
    // These weigh the launch speed and the pull after `age` seconds. At 0.5 seconds without drag
    // they are 1, 0.5 and 0.125; with a drag of 2, about 0.37, 0.32 and 0.09. A tiny drag takes
    // the plain form, as dividing by it would lose precision.
    const float kept = drags ? std::exp(-Drag * age) : 1;
    const float coasted = drags ? (1 - kept) / Drag : age;
    const float fallen = drags ? (age - coasted) / Drag : age * age / 2;

    Particle particle;
    particle.Position = birth.Position + (birth.Rotation * start + launch * coasted + pull * fallen) * birth.Scale;
    particle.Velocity = (launch * kept + pull * coasted) * birth.Scale;
    particle.Size = Pick(random, Size) * SizeOverLife.Evaluate(life) * birth.Scale;
    particle.Tint = FadedTint() * ColorOverLife.Evaluate(life);
    // Palette and spin draw last, so setting them leaves a particle's path and size unchanged.
    if (!Palette.empty()) particle.Tint = particle.Tint * Palette[random.Index(Palette.size())];
    if (Spin != Vector2()) particle.Angle = Pick(random, {0, 360});
    particle.Angle += Pick(random, Spin) * age;
    return particle;
}

EffectQuad ParticleSystem::QuadOf(const Particle& particle, const Vector3& right, const Vector3& up) const {
    // Only the motion within the plane stretches the quad, and it overrides the spin. Size 0.2,
    // moving at 3 along `right` with a Stretch of 0.1, gives a streak of 0.3, so half a length of
    // 0.25 and half a width of 0.1.
    const Vector2 streak = Vector2(Dot(particle.Velocity, right), Dot(particle.Velocity, up)) * Stretch;
    const float angle = streak != Vector2() ? std::atan2(streak.y, streak.x) : particle.Angle * Math::DEG_TO_RAD;
    const float cosine = std::cos(angle), sine = std::sin(angle);
    return {particle.Position, (right * cosine + up * sine) * ((particle.Size + Magnitude(streak)) / 2),
            (up * cosine - right * sine) * (particle.Size / 2)};
}

void ParticleSystem::Submit(DrawList& list) const {
    if (!SeenByCameras) return;
    const Vector3 right = Flat ? Vectors::RIGHT : list.ViewRight();
    const Vector3 up = Flat ? Vectors::FORWARD : list.ViewUp();
    ForEachParticle([&](const Particle& particle) {
        if (Picture) return list.AddSprite(QuadOf(particle, right, up), particle.Tint, Style(), *Picture);
        // A glow that faces the camera unstretched is passed on by center and size alone, without
        // its angle.
        if (Shape == EffectShape::Glow && !Flat && Stretch == 0) {
            return list.AddHalo(particle.Position, particle.Size, particle.Tint, Style());
        }
        list.AddQuad(QuadOf(particle, right, up), particle.Tint, Style());
    });
}

}  // namespace Engine
