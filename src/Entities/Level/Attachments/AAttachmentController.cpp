/*
 * Keeps what attachments have in common: the level, the base cooldown, the parent tower, the owner
 * unit and the enabled flag. Initialize registers the parent's id as a modifier filter and
 * Terminate takes it off again.
 */
#include "Entities/Level/Attachments/AAttachmentController.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Towers/RedadMaterialController.h"
#include "Entities/Level/Units/IUnit.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(AAttachmentController<>, Component) {
    FIELD(_MaterialController);
}

void AAttachmentController<>::Initialize(AttachmentConfig& config, RedadController* parentRedad) {
    _levelManager = AGame::Service<LevelManager>();
    _cooldown.SetBaseValue(config.Cooldown);
    _parentRedad = parentRedad;
    if (parentRedad) AddModifierFilter(parentRedad->Definition().UniqueID());
}

void AAttachmentController<>::Terminate() {
    if (_parentRedad) RemoveModifierFilter(_parentRedad->Definition().UniqueID());
}

void AAttachmentController<>::EnableBehaviour() {
    _behaviourEnabled = true;
    // Looked up again, since the attachment may by now hang under another unit than when it woke.
    FindOwnerUnit();
}

void AAttachmentController<>::DisableBehaviour() {
    _behaviourEnabled = false;
}

void AAttachmentController<>::OnCooldownStarted() {
    AnimationRequested.Dispatch(COOLDOWN_ANIM_KEY);
}

void AAttachmentController<>::OnWake() {
    FindOwnerUnit();
}

UnitAnimator* AAttachmentController<>::TryGetParentAnimator() const {
    // A unit that provides an animator has the last word, even if it returns null; the tower is
    // asked only when the unit is no provider.
    if (const auto provider = Cast<IUnitAnimatorProvider>(_ownerUnit)) return provider->GetAnimator();
    return _parentRedad ? _parentRedad->GetAnimator() : nullptr;
}

void AAttachmentController<>::ShowCooldown(float progress) const {
    if (_MaterialController) _MaterialController->SetCooldown(progress);
}

RunInstance* AAttachmentController<>::CurrentRun() const {
    return _levelManager ? _levelManager->CurrentRunInstance().Get() : nullptr;
}

void AAttachmentController<>::FindOwnerUnit() {
    // Inactive objects count too, so the owner is found while its hierarchy is switched off.
    _ownerUnit = GetComponentInParent<IUnit>(Inactive::Include);
}

}  // namespace Entities
