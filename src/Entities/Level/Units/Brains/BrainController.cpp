/*
 * Runs an enemy by a list of authored modules. Initialize gives the modules their brain, and
 * EnableBehaviour enables them and starts a routine that each frame begins one step of the enabled
 * executable ones. The modules act back through the brain: they read the target and the run from
 * it and move the enemy with MoveBodyBy, which sums the moves of several modules. Initialize must
 * come first, because the run is reached through _enemy.
 */
#include "Entities/Level/Units/Brains/BrainController.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/Brains/NavigationBrainModules.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/PlayerController.h"

namespace Entities {

REFLECT(ABrainModule, Object) {}
REFLECT(AExecutableBrainModule, ABrainModule) {}

REFLECT(BrainController, Component) {
    FIELD(_BrainModules);
}

BrainBody::BrainBody(Rigidbody& body, IUnit* unit) : _body(body) {
    EnemyController* enemy = unit ? unit->AsEnemy() : nullptr;
    // Compares addresses: a unit may be an enemy and still be asked about some other body, which
    // is then moved directly.
    if (enemy && enemy->HasPhysicsBody() && &enemy->PhysicsBody() == &body) _enemy = enemy;
}

Vector3 BrainBody::Position() const {
    return _enemy ? _enemy->BodyPosition() : _body.Position();
}

Vector3 BrainBody::Velocity() const {
    return _enemy ? _enemy->BodyVelocity() : _body.Velocity();
}

void BrainBody::SetVelocity(const Vector3& velocity) {
    if (_enemy) return _enemy->SetBodyVelocity(velocity);
    _body.SetVelocity(velocity);
}

void BrainBody::MovePosition(const Vector3& position) {
    if (_enemy) return _enemy->MoveBody(position);
    _body.MovePosition(position);
}

void ABrainModule::Initialize(BrainController& brain) {
    _brain = &brain;
}

void BrainController::Initialize(EnemyController& enemy) {
    _enemy = &enemy;
    for (const Ref<ABrainModule>& module : _BrainModules) module->Initialize(*this);
}

void BrainController::EnableBehaviour() {
    for (const Ref<ABrainModule>& module : _BrainModules) module->OnModuleEnabled();
    _navigationBrainModule = GetBrainModule<ANavigationBrainModule>();
    BehaviourRoutine(_behaviour.Restart(DestroyToken()));
}

void BrainController::DisableBehaviour() {
    // Stops the routine before the modules are told, so that it starts no further steps while they
    // shut down.
    _behaviour.Cancel();
    for (const Ref<ABrainModule>& module : _BrainModules) module->OnModuleDisabled();
}

RunInstance& ABrainModule::GetRunInstance() const {
    return Brain().GetRunInstance();
}

RunInstance& BrainController::GetRunInstance() const {
    return *_enemy->GetRunInstance();
}

BrainBody BrainController::Body() const {
    return {*Weak<Rigidbody>(GetComponent<Rigidbody>()), _enemy.Get()};
}

// Adds to one shared plan while the body stands still, and starts a new plan once it has moved.
// From x = 0, offsets of 0.1 and then 0.2 ask for x = 0.1 and then x = 0.3, so the second call
// does not discard the first.
void BrainController::MoveBodyBy(Vector3 offset) {
    BrainBody body = Body();
    if (std::exchange(_movingFrom, body.Position()) != body.Position()) _plannedMove = {};
    _plannedMove += offset;
    body.MovePosition(_movingFrom + _plannedMove);
}

Vector3 BrainController::GetPositionInTime(float seconds) const {
    return _navigationBrainModule ? _navigationBrainModule->GetPositionInTime(seconds) : Owner().Position();
}

float BrainController::TargetZ() const {
    return GetRunInstance().Player()->GetFrontPosition().z;
}

float BrainController::GetRelativeDistanceFromTarget() const {
    // A distance of 5 in an arena of size 20 gives 0.25.
    return GetAbsoluteDistanceFromTarget() / GetRunInstance().ArenaSize;
}

Task<> BrainController::BehaviourRoutine(CancellationToken token) {
    while (true) {
        for (const Ref<ABrainModule>& module : _BrainModules) {
            // Modules that are not executable fail the cast and are passed over.
            auto* executable = Cast<AExecutableBrainModule>(module.Get());
            // A step that fails is logged by its task; the others go on.
            if (executable && executable->Enabled()) executable->Execute(token);
        }
        co_await NextFrame(token);
    }
}

}  // namespace Entities
