/*
 * Walks an enemy towards the base in three styles: weaving, curving and straight. Each frame
 * Execute hands the brain an offset, and GetPositionInTime estimates a later position without
 * moving anything. The base class supplies the slowdown near the stop line, the turning of the
 * visual and the limit on predicted positions. The base lies towards lower z, which the distances
 * and limits here rely on.
 */
#include "Entities/Level/Units/Brains/NavigationBrainModules.h"

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/PlayerController.h"

namespace Entities {

REFLECT(ANavigationBrainModule, AExecutableBrainModule) {
    FIELD(_Speed);
}

REFLECT(BasicNavigationModule, ANavigationBrainModule) {
    FIELD(_SineAmplitude);
    FIELD(_SineFrequency);
}

REFLECT(SteeringNavigationBrainModule, ANavigationBrainModule) {
    FIELD(_RadiansPerSecond);
}

REFLECT(StraigthNavigationBrainModule, ANavigationBrainModule) {
    FIELD(_IgnoreSlowdown);
}

namespace {

const UnitNavigationConfig& Config() {
    return GameplayGlobalData::GetUnitNavigationConfig();
}

}  // namespace

void ANavigationBrainModule::OnModuleEnabled() {
    AExecutableBrainModule::OnModuleEnabled();
    // Drawn anew at each enabling; a larger offset puts the stop line further from the base.
    _targetOffset = Engine::Random::Range(0.0f, Config().TargetOffsetRange());
}

float ANavigationBrainModule::SlowdownFactor() const {
    const float toStopLine =
        Brain().GetAbsoluteDistanceFromTarget() - Config().MoveDistanceFromTarget() - _targetOffset;
    // At distance 10, with a move distance of 5 and an offset of 2, 3 remain to the stop line; in
    // a slowdown zone of 4 that gives 0.25. On or past the line the answer is 1.
    return toStopLine <= 0 ? 1 : Math::InverseLerp(Config().SlowdownZoneOffset(), 0, toStopLine);
}

float ANavigationBrainModule::SlowedDown(float speed) const {
    // With a linear ease, a factor of 0.25 turns a speed of 2 into 1.5.
    return (1 - EvaluateEase(Config().SlowdownEase(), SlowdownFactor())) * speed;
}

void ANavigationBrainModule::SteerVisual(Vector3 direction) const {
    SceneObject* visual = Brain().GetEnemyController().VisualParent();
    if (visual)
        visual->SetRotation(LookRotation(RotateTowards(visual->Forward(), direction, 360 * Time::FIXED_DELTA_TIME)));
}

Vector3 ANavigationBrainModule::KeptOffTarget(Vector3 position) const {
    // Leaves out the random offset, so a prediction may lie nearer to the base than this enemy's
    // own stop line.
    return {position.x, position.y, std::max(position.z, Brain().TargetZ() + Config().MoveDistanceFromTarget())};
}

void BasicNavigationModule::OnModuleEnabled() {
    ANavigationBrainModule::OnModuleEnabled();
    _timeOffset = Engine::Random::Range(0.0f, 2 * Math::PI);
}

Task<> BasicNavigationModule::Execute(CancellationToken) {
    const Vector3 heading = HeadingIn(0);
    // Normalized, so that the sideways sway changes the direction but not the speed.
    Brain().MoveBodyBy(Normalized(heading) * SlowedDown(_Speed) * Time::DeltaTime());
    const Vector3 toBase = Normalized(Brain().GetRunInstance().Player()->Position() - Brain().Owner().Position());
    // Far off, the visual faces along the weave; as the factor rises to 1 it turns to face the
    // player's position.
    SteerVisual(Normalized(Slerp(heading, toBase, SlowdownFactor())));
    co_return;
}

Vector3 BasicNavigationModule::GetPositionInTime(float seconds) const {
    constexpr float STEP = 0.05f;
    Vector3 position = Brain().Body().Position();
    if (!Enabled()) return position;
    const float stride = SlowedDown(_Speed) * STEP;
    // The slowdown is taken once, for the present place, and time is covered in whole steps: 0.12
    // seconds takes three of them.
    for (float time = 0; time < seconds; time += STEP) position += HeadingIn(time) * stride;
    return KeptOffTarget(position);
}

Vector3 BasicNavigationModule::HeadingIn(float seconds) const {
    // The offset is added before the frequency is applied, so enemies with the same settings sway
    // out of phase.
    const auto sway = static_cast<float>(std::sin((Time::GameTime() + seconds + _timeOffset) * _SineFrequency));
    return Brain().Owner().Forward() + Vectors::RIGHT * (_SineAmplitude * sway);
}

void SteeringNavigationBrainModule::OnModuleEnabled() {
    ANavigationBrainModule::OnModuleEnabled();
    // x falls between -1 and 1 and z is not negative, so the start leads sideways or away from the
    // base.
    _direction = Normalized(Vector3{(Engine::Random::Value() - 0.5f) * 2, 0, Engine::Random::Value()});
}

Task<> SteeringNavigationBrainModule::Execute(CancellationToken) {
    // RotateTowards takes degrees: 1 radian a second over a frame of 0.02 seconds allows about
    // 1.15 degrees. It stops at the owner's forward rather than swinging past it.
    _direction =
        RotateTowards(_direction, Brain().Owner().Forward(), _RadiansPerSecond * Math::RAD_TO_DEG * Time::DeltaTime());
    SteerVisual(_direction);
    Brain().MoveBodyBy(_direction * SlowedDown(_Speed) * Time::DeltaTime());
    co_return;
}

Vector3 SteeringNavigationBrainModule::GetPositionInTime(float seconds) const {
    Vector3 position = Brain().Body().Position();
    // Turns a copy, so that asking for a prediction does not steer the enemy. The path is followed
    // at full _Speed, without the slowdown.
    Vector3 direction = _direction;
    for (float time = 0; time < seconds; time += Time::FIXED_DELTA_TIME) {
        direction = Slerp(direction, Brain().Owner().Forward(), Time::FIXED_DELTA_TIME * _RadiansPerSecond);
        position += direction * (Time::FIXED_DELTA_TIME * _Speed);
    }
    return KeptOffTarget(position);
}

Task<> StraigthNavigationBrainModule::Execute(CancellationToken) {
    Brain().MoveBodyBy(Brain().Owner().Forward() * (_IgnoreSlowdown ? _Speed : SlowedDown(_Speed)) * Time::DeltaTime());
    co_return;
}

Vector3 StraigthNavigationBrainModule::GetPositionInTime(float seconds) const {
    const SceneObject& object = Brain().Owner();
    // The heading is constant, so one product replaces stepping: speed 2 for 3 seconds is 6 units
    // ahead, before the limit.
    return Enabled() ? KeptOffTarget(object.Position() + object.Forward() * (_Speed * seconds)) : object.Position();
}

}  // namespace Entities
