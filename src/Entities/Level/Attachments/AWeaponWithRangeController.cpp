/*
 * Decides which targets a weapon can reach and shows that reach while its tower is selected.
 * Ranges are kept as fractions and turned into world distances whenever a reach is worked out, so
 * they follow the arena's current size. The range test and the drawing both start from
 * `CurrentReach`, and each setter redraws. Deselecting hides the range after a delay, which a new
 * selection cancels.
 */
#include "Entities/Level/Attachments/AWeaponWithRangeController.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Level/Attachments/RangeVisualizer.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/IUnit.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(AWeaponWithRangeController, AWeaponController<>) {
    FIELD(_RangeVisualizer);
}

namespace {

constexpr float SECONDS_TO_HIDE_RANGE = 3;

}  // namespace

void AWeaponWithRangeController::OnInitialized() {
    AWeaponController<>::OnInitialized();
    AdoptHitModifiers();
    // Needs the config, from which it takes the starting shape and both distances.
    ResetRange();
}

void AWeaponWithRangeController::OverrideRange(float relativeRange) {
    _relativeRange = relativeRange;
    UpdateRangeVisualizer();
}

void AWeaponWithRangeController::SetCurrentRelativeMinimalRange(float relativeRange) {
    _relativeMinimalRange = relativeRange;
    UpdateRangeVisualizer();
}

void AWeaponWithRangeController::SetCurrentRangeMode(WeaponRangeAreaType mode) {
    _rangeMode = mode;
    UpdateRangeVisualizer();
}

void AWeaponWithRangeController::ResetRange() {
    SetCurrentRangeMode(Config().WeaponRangeAreaType());
    OverrideRange(Config().WeaponRelativeRange());
    SetCurrentRelativeMinimalRange(Config().WeaponRelativeMinimalRange());
}

float AWeaponWithRangeController::CalculateRealRange(float relativeRange) const {
    const RunInstance* run = CurrentRun();
    // A fraction of 0.25 in an arena of 40 gives 10. Outside a run each range is 0.
    return run ? run->ArenaSize * relativeRange : 0;
}

Vector3 AWeaponWithRangeController::GetRangeRoot() {
    const IUnit* owner = OwnerUnit();
    // A band is measured from the front of the owning unit, a circle from the attachment's own
    // position.
    const bool isBand = Config().WeaponRangeAreaType() == WeaponRangeAreaType::Rectangle;
    return isBand && owner ? owner->GetFrontPosition() : Owner().Position();
}

bool AWeaponWithRangeController::IsTargetInRange(IUnit& target) {
    return CurrentReach().Contains(target);
}

// A snapshot: many targets can be tested without working out mask, root and distances again, but
// it goes stale once the owner moves or the range changes.
AWeaponWithRangeController::Reach AWeaponWithRangeController::CurrentReach() {
    return {.Mask = OwnerUnit() ? CollisionMask() : LayerMask(),
            .Area = Config().WeaponRangeAreaType(),
            .Root = GetRangeRoot(),
            .Min = CalculateRealRange(_relativeMinimalRange),
            .Max = CalculateRealRange(_relativeRange)};
}

bool AWeaponWithRangeController::Reach::Contains(IUnit& target) const {
    if (!Mask.Contains(target.RootObject().Layer())) return false;
    const Vector3 offset = target.GetFrontPosition() - Root;
    float squared = 0;
    switch (Area) {
        case WeaponRangeAreaType::Radius: squared = SqrMagnitude(offset); break;
        // Only the depth along the arena counts.
        case WeaponRangeAreaType::Rectangle: squared = offset.z * offset.z; break;
        // An unknown shape ignores distance, so whatever passed the layer test counts as in reach.
        default: Debug::LogError("Unknown weapon range area type."); return true;
    }
    // Comparing squares saves the root, and both limits are inclusive. With limits 2 and 10, an
    // offset of (9, 0, 8) gives 145 for a circle and is out, but 64 for a band and is in.
    return squared >= Min * Min && squared <= Max * Max;
}

void AWeaponWithRangeController::OnSelect(const PointerEvent*) {
    // A hide still pending from the last deselection would switch the range off during this
    // selection.
    _hidingRange.Cancel();
    UpdateRangeVisualizer();  // The arena is measured only after the first towers have been placed.
    TrySetRangeVisualizerActive(true);
}

void AWeaponWithRangeController::OnDeselect(const PointerEvent*) {
    // The hiding that a last let-go started is cancelled, not merely forgotten: a selection cancels only the newest,
    // and an older one left running would hide the range of a tower that is selected again.
    DeselectAfterDelay(SECONDS_TO_HIDE_RANGE, _hidingRange.Restart(DestroyToken()));
}

Task<> AWeaponWithRangeController::DeselectAfterDelay(float delay, CancellationToken token) {
    co_await Delay(delay, token);
    TrySetRangeVisualizerActive(false);
}

void AWeaponWithRangeController::UpdateRangeVisualizer() {
    // `CurrentReach` reads the config, so nothing can be drawn before there is one.
    if (!_RangeVisualizer || !BaseConfig()) return;
    const Reach reach = CurrentReach();
    _RangeVisualizer->SetRoot(reach.Root);
    _RangeVisualizer->UpdateVisual(_rangeMode, {reach.Min, reach.Max});
}

void AWeaponWithRangeController::TrySetRangeVisualizerActive(bool active) {
    if (_RangeVisualizer && _RangeVisualizer->IsActive() != active) _RangeVisualizer->SetActive(active);
}

void AWeaponWithRangeController::ShowReload() {
    const float cooldown = Cooldown();
    // With a cooldown of 2 and 0.5 seconds left this shows 0.75. The remaining time falls below 0
    // once the weapon is ready, hence the clamp to 1. A cooldown of 0 shows 0 and avoids the
    // division.
    ShowCooldown(cooldown == 0 ? 0 : Math::Clamp01(1 - CurrentCooldown() / cooldown));
}

}  // namespace Entities
