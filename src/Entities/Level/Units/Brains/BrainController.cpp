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

void ABrainModule::Initialize(BrainController& brain) {
    _brain = &brain;
}

void BrainController::Initialize(EnemyController& enemy) {
    _enemy = &enemy;
    for (const Ref<ABrainModule>& module : _BrainModules) module->Initialize(*this);
}

void BrainController::EnableBehaviour() {
    for (const Ref<ABrainModule>& module : _BrainModules) module->OnModuleEnabled();
    BehaviourRoutine(_behaviour.Restart(DestroyToken()));
}

void BrainController::DisableBehaviour() {
    _behaviour.Cancel();
    for (const Ref<ABrainModule>& module : _BrainModules) module->OnModuleDisabled();
}

RunInstance& BrainController::Run() const {
    return *_enemy->GetRunInstance();
}

Rigidbody& BrainController::Body() const {
    return *Weak<Rigidbody>(GetComponent<Rigidbody>());
}

void BrainController::MoveBodyBy(Vector3 offset) {
    Rigidbody& body = Body();
    if (std::exchange(_movingFrom, body.Position()) != body.Position()) _plannedMove = {};
    _plannedMove += offset;
    body.MovePosition(_movingFrom + _plannedMove);
}

Vector3 BrainController::GetPositionInTime(float seconds) const {
    const auto* navigation = GetBrainModule<ANavigationBrainModule>();
    return navigation && navigation->Enabled() ? navigation->GetPositionInTime(seconds) : Owner().Position();
}

float BrainController::TargetZ() const {
    return Run().Player()->GetFrontPosition().z;
}

float BrainController::GetRelativeDistanceFromTarget() const {
    return GetAbsoluteDistanceFromTarget() / Run().ArenaSize;
}

Task<> BrainController::BehaviourRoutine(CancellationToken token) {
    while (true) {
        for (const Ref<ABrainModule>& module : _BrainModules) {
            auto* executable = Cast<AExecutableBrainModule>(module.Get());
            if (executable && executable->Enabled()) Guarded([&] { executable->Execute(token); }, this);
        }
        co_await NextFrame(token);
    }
}

}  // namespace Entities
