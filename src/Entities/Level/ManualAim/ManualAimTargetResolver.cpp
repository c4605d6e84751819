/*
 * Chooses a weapon's target between a hand-placed dummy and a fallback resolver. Each aim point
 * from the input moves the dummy and sets a flag; while the flag is set, the dummy is the target.
 * The first shot at it after the finger lifts clears the flag and returns the choice to the
 * fallback. Initialize must come before all else, and Terminate undoes it.
 */
#include "Entities/Level/ManualAim/ManualAimTargetResolver.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Entities/Level/Attachments/RangedWeaponController.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/ManualAim/ManualAimInputDetection.h"
#include "Entities/Level/ManualAim/ManualAimTarget.h"
#include "Entities/Level/TargetResolvers/TargetResolvers.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(ManualAimTargetResolver, ATargetResolver) {
    FIELD(_FallbackTargetResolver);
}

ManualAimTargetResolver::ManualAimTargetResolver() : _FallbackTargetResolver(New<ClosestEnemyResolver>()) {}

void ManualAimTargetResolver::Initialize(RunInstance& run, AAttachmentController<>& owner) {
    _owner = Cast<RangedWeaponController>(&owner);
    if (!_owner) throw Exception("{} cannot be aimed by hand: it is no projectile weapon", owner.ToString());
    // The constructor's default may have been replaced by an authored null.
    if (!_FallbackTargetResolver) _FallbackTargetResolver = New<ClosestEnemyResolver>();
    _FallbackTargetResolver->Initialize(run, owner);

    _input = AGame::Service<LevelManager>()->GetLevelSceneHandler()->GetManualAimInputDetection();
    const Ref<SceneObject> dummy = GameplayGlobalData::ManualAimTargetTemplate().Load();
    _aimTarget = Instantiate(*dummy, &_input->Owner()).GetComponent<ManualAimTarget>();
    // Connected last, because the listener uses both the owner and the dummy.
    _input->SignalAimPointUpdated.AddListener(this, &ManualAimTargetResolver::OnAimPointUpdated);
}

// The input and the dummy are weak and may have gone with the scene already, hence the tests.
void ManualAimTargetResolver::Terminate() {
    _isAimPointSet = false;
    if (_input) _input->SignalAimPointUpdated.RemoveListener(this, &ManualAimTargetResolver::OnAimPointUpdated);
    if (_aimTarget) _aimTarget->Owner().Destroy();
    if (_FallbackTargetResolver) _FallbackTargetResolver->Terminate();
}

IUnit* ManualAimTargetResolver::GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner,
                                                  const TargetFilter& filter) {
    return _isAimPointSet ? _aimTarget.Get() : _FallbackTargetResolver->GetTargetByFilter(run, owner, filter);
}

// Shots at other units, or with the finger still down, leave the aim as it is.
void ManualAimTargetResolver::HandleTargetFiredAt(RunInstance&, AAttachmentController<>&, IUnit& target) {
    if (&target != _aimTarget.Get() || _input->IsPointerDown()) return;
    _isAimPointSet = false;
    _owner->ClearTarget();
}

// Raises or lowers the origin to the point's height so the aim stays level. From (0, 5, 0) to a
// touch at (3, 1, 4), the direction is (0.6, 0, 0.8), which puts the dummy at (18, 1, 24).
void ManualAimTargetResolver::OnAimPointUpdated(Vector3 point) {
    Vector3 origin = _owner->RotationObject().Position();
    origin.y = point.y;
    _aimTarget->Owner().SetPosition(origin + Normalized(point - origin) * AIM_POINT_DISTANCE);
    _isAimPointSet = true;
    // Cleared only when switching to the dummy, so a drag does not reset the target on each point.
    if (_owner->Target() != _aimTarget.Get()) _owner->ClearTarget();
}

}  // namespace Entities
