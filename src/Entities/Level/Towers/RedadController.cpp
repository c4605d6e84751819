/*
 * Ties a placed tower to the services and signals it lives by. Initialize stores the instance,
 * starts the attachment, then registers with the modifier service, the boost and the behaviour
 * manager; OnDestroy takes these ties back. Initialize must come first, since the definition and
 * the slot update are reached through the instance. In between, the boost and tier signals drive
 * the tower, while the remaining methods play its merge, highlight and scale effects.
 */
#include "Entities/Level/Towers/RedadController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Entities/Level/Attachments/AWeaponController.h"
#include "Entities/Level/BoostAbility/BoostAbilityController.h"
#include "Entities/Level/GridArea/ISlot.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Towers/RedadMaterialController.h"
#include "Entities/Level/Units/AnimationController.h"
#include "Entities/ModBehaviours/ModBehaviourManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/GlobalLayerMask.h"

namespace Entities {

REFLECT(RedadController, Component) {
    FIELD(_Attachment).Required();
    FIELD(_MaterialController);
    FIELD(_AnimationController);
    FIELD(_VisualCenter);
    FIELD(_HighlightAlpha);
    FIELD(_MergeEffectToggle);
    FIELD(_MergePossibleEffectToggle);
    FIELD(_BurstAbilityEffectToggle);
    FIELD(_HighlightAnimationOn);
    FIELD(_HighlightAnimationOff);
    FIELD(_MergeDisappearAnimation);
    FIELD(_MergeAppearAnimation);
    FIELD(_Animator);
}

// Skips null entries, so the result can be shorter than CollisionMasks and positions need not
// match.
std::vector<LayerMask> RedadController::LayerMasks() const {
    std::vector<LayerMask> masks;
    for (const Ref<GlobalLayerMask>& mask : CollisionMasks()) {
        if (mask) masks.push_back(mask->Mask());
    }
    return masks;
}

void RedadController::Initialize(RedadInstance& instance) {
    Initialize(instance, instance.Definition()->TargetLayerMasks());
}

void RedadController::Initialize(RedadInstance& instance, std::vector<Ref<GlobalLayerMask>> collisionMasks) {
    _instance = &instance;
    // A snapshot: if the instance's tier rises later, this stays, which lets callers tell that the
    // object was built for another tier.
    _builtForTier = instance.Tier();
    _collisionMasks = std::move(collisionMasks);
    // Cleared first so that masks from an earlier call do not linger. Masks for layers 1 and 3
    // then join into one that holds both.
    _collisionMask = {};
    for (const Ref<GlobalLayerMask>& mask : _collisionMasks) {
        if (mask) _collisionMask = _collisionMask | mask->Mask();
    }

    if (_Attachment) {
        // Listens before the attachment is initialized, so an animation requested during that call
        // is not missed.
        _Attachment->AnimationRequested.AddListener(this, &RedadController::TryPlayAnimation);
        // An instance without a config leaves the attachment uninitialized.
        if (AttachmentConfig* config = instance.TryGetAttachmentConfig()) _Attachment->Initialize(*config, this);
    }

    ModifierManager& modifiers = *AGame::Service<ModifierManager>();
    modifiers.AddReceiver(_Attachment);
    // The instance must be set by now, because GetCurrentModifiers reaches the definition through
    // it.
    modifiers.AddProvider(this);
    FollowBoostAbility();
    RequestModBehaviours();
    instance.SignalTierChanged.AddListener(this, &RedadController::HandleTierChanged);
}

void RedadController::RequestModBehaviours() {
    // The list is kept so that OnDestroy can withdraw the very instances that were added here.
    _modBehaviours = Definition().GetModBehaviours();
    for (const auto& behaviour : _modBehaviours) AGame::Service<ModBehaviourManager>()->Add(behaviour, this);
}

void RedadController::FollowBoostAbility() {
    const Weak<LevelSceneHandler> scene = LevelSceneHandler::Current();
    // Without a current level scene, or a boost in it, the tower simply goes without boost
    // effects.
    if (!scene) return;
    _boost = scene->GetBoostAbilityController();
    if (!_boost) return;
    BoostAbilityController& boost = *_boost;
    boost.BoostAbilityActivatedSignal.AddListener(this, &RedadController::OnBoostAbilityActivated);
    boost.BoostAbilityDeactivatedSignal.AddListener(this, &RedadController::OnBoostAbilityDeactivated);
    // A tower made while the boost is running has missed the signal, so it catches up here. This
    // may act on the attachment at once, which is why Initialize sets that up first.
    if (boost.IsActive()) OnBoostAbilityActivated({});
}

// Undoes Initialize. The services are checked because they may be gone before the tower at
// shutdown; the checks on the boost and the instance also cover a tower that was never
// initialized.
void RedadController::OnDestroy() {
    if (_Attachment) _Attachment->Terminate();
    if (const Weak<ModifierManager> modifiers = AGame::Service<ModifierManager>()) {
        modifiers->RemoveReceiver(_Attachment);
        modifiers->RemoveProvider(this);
    }
    const Weak<ModBehaviourManager> behaviours = AGame::Service<ModBehaviourManager>();
    // Empties the member before the loop, so a call back into this tower during removal finds no
    // behaviours left. The loop holds the old list until it ends.
    for (const auto& behaviour : std::exchange(_modBehaviours, {})) {
        if (behaviours) behaviours->Remove(behaviour, this);
    }
    if (_boost) {
        _boost->BoostAbilityActivatedSignal.RemoveListener(this, &RedadController::OnBoostAbilityActivated);
        _boost->BoostAbilityDeactivatedSignal.RemoveListener(this, &RedadController::OnBoostAbilityDeactivated);
    }
    if (_instance) _instance->SignalTierChanged.RemoveListener(this, &RedadController::HandleTierChanged);
}

void RedadController::UpdateSlot(ISlot& slot) {
    _currentSlot = &slot;
    _instance->SetSlotCoords(slot.Coords());
    Owner().SetParent(&slot.ContentParent(), Keep::LocalPlacement);
    // Shifts the tower so that its visual centre, if a direct child, lands on the slot's origin: a
    // centre at (0, 0.5, 0) puts the tower at (0, -0.5, 0). This relies on the rotation and scale
    // being reset below.
    Owner().SetLocalPosition(slot.UseVisualCenter() && _VisualCenter ? -_VisualCenter->LocalPosition() : Vectors::ZERO);
    Owner().SetLocalRotation(IDENTITY_ROTATION);
    Owner().SetLocalScale(Vectors::ONE);
    _Attachment->OnParentSlotChanged();
}

AWeaponController<>* RedadController::Weapon() const {
    return _Attachment ? _Attachment->AsWeapon() : nullptr;
}

// Worked out anew on each call, so after a change of loadout level the next caller gets the new
// modifiers.
ModifierList RedadController::GetCurrentModifiers() {
    return Definition().GetLoadoutLevelModifiers(Definition().CurrentLoadoutLevel());
}

void RedadController::EnableBehaviour() {
    if (_Attachment) _Attachment->EnableBehaviour();
}

void RedadController::DisableBehaviour() {
    if (_Attachment) _Attachment->DisableBehaviour();
}

void RedadController::OnBoostAbilityActivated(const BoostAbilityActivatedContext& context) {
    if (_BurstAbilityEffectToggle) _BurstAbilityEffectToggle->SetState(true);
    // The cast gives null for an attachment without a range, which is then left alone.
    if (const auto ranged = Cast<IWeaponAttachmentWithRange>(_Attachment)) ranged->OverrideRange(1);
    if (context.ResetCooldown) _Attachment->ResetCooldown();
}

// Takes back the effect and the range override; a cooldown reset at activation stays as it is.
void RedadController::OnBoostAbilityDeactivated() {
    if (_BurstAbilityEffectToggle) _BurstAbilityEffectToggle->SetState(false);
    if (const auto ranged = Cast<IWeaponAttachmentWithRange>(_Attachment)) ranged->ResetRange();
}

void RedadController::TryPlayAnimation(const std::string& key) {
    if (_AnimationController) _AnimationController->PlayAnimation(key);
}

void RedadController::SetMergePossibleEffectActive(bool active) {
    if (_MergePossibleEffectToggle) _MergePossibleEffectToggle->SetState(active);
}

void RedadController::SetReplacePreviewActive(bool active) {
    (active ? _HighlightAnimationOn : _HighlightAnimationOff).Play();
    // Ending the preview sets the alpha to 1, not to whatever it was before.
    if (_MaterialController) _MaterialController->SetAlpha(active ? _HighlightAlpha : 1);
}

namespace {

// Returns the running tween so that callers can go on configuring it. An unset action is not
// attached, so the tween never calls an empty one.
Tween& PlayThen(TweenAnimationField& animation, Action<> onCompleted) {
    Tween& tween = animation.Play();
    if (onCompleted.IsSet()) tween.OnComplete(std::move(onCompleted));
    return tween;
}

}  // namespace

Tween& RedadController::PlayMergeAppearAnimation(Action<> onCompleted) {
    return PlayThen(_MergeAppearAnimation, std::move(onCompleted));
}

Tween& RedadController::PlayMergeDisappearAnimation(Action<> onCompleted) {
    return PlayThen(_MergeDisappearAnimation, std::move(onCompleted));
}

void RedadController::ChangeScale(float scale, float duration) {
    // Stops the tweens on this object first; otherwise an unfinished scale tween would go on
    // writing its own values over the new scale, even one set at once.
    Tweens::Kill(&Owner());
    // Zero and negative durations both set the scale directly, with no tween.
    if (duration <= 0) return Owner().SetLocalScale(Vector3(scale));
    Tweens::Scale(Owner(), Vector3(scale), duration).SetEase(Ease::OutQuad);
}

}  // namespace Entities
