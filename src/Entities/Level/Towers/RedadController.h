#pragma once

#include "Entities/Level/Attachments/AttachmentTemplates.h"
#include "Entities/Level/BoostAbility/BoostAbilityActivatedContext.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Level/Units/UnitAnimator.h"
#include "Korrin/Tweens/TweenAnimationField.h"

namespace Korrin {
class AToggleableBehaviour;
inline namespace Utils {
class GlobalLayerMask;
}  // namespace Utils
}  // namespace Korrin

namespace Entities {

class AnimationController;
class BoostAbilityController;
class ISlot;
class RedadMaterialController;

/// A tower as it stands on the wall, at one tier, with its one attachment.
class RedadController final : public Component, public IModifierProvider, public IUnitAnimatorProvider {
    REFLECTED(RedadController);

public:
    /// It must be below the base unit already, or modifiers for the player's towers pass it by. Its attacks hit what
    /// `collisionMasks` hold.
    void Initialize(RedadInstance& instance, std::vector<Ref<GlobalLayerMask>> collisionMasks);
    /// With its definition's target masks.
    void Initialize(RedadInstance& instance);
    /// For the grid.
    void UpdateSlot(ISlot& slot);

    RedadInstance& GetRedadInstance() const { return *_instance; }
    ARedadDefinition<>& Definition() const { return *_instance->Definition(); }
    RedadType GetRedadType() const { return Definition().GetRedadType(); }
    /// The instance's tier when this was made.
    int BuiltForTier() const { return _builtForTier; }
    ISlot* CurrentSlot() const { return _currentSlot.Get(); }
    /// The masks of what its attacks hit, as it was initialized with them.
    const std::vector<Ref<GlobalLayerMask>>& CollisionMasks() const { return _collisionMasks; }
    /// The same as plain masks, in a new list.
    std::vector<LayerMask> LayerMasks() const;
    /// All of them in one, for what asks one question of every layer (a touch, a range).
    LayerMask CollisionMask() const { return _collisionMask; }
    /// Null once the tower has been destroyed.
    AAttachmentController<>* Attachment() const { return _Attachment.Get(); }
    /// The attachment if it is a weapon.
    AWeaponController<>* Weapon() const;
    SceneObject* VisualCenter() const { return _VisualCenter.Get(); }
    UnitAnimator* GetAnimator() const override { return _Animator.Get(); }

    ModifierList GetCurrentModifiers() override;
    /// Announces its modifiers again, for the modifier service to re-apply after a change of tier.
    void HandleTierChanged() { ModifiersUpdatedSignal.Dispatch(*this); }
    void EnableBehaviour();
    void DisableBehaviour();
    void OnBoostAbilityActivated(const BoostAbilityActivatedContext& context);
    void OnBoostAbilityDeactivated();

    void TryPlayAnimation(const std::string& key);
    bool CanMergeWith(const RedadController& other) const { return _instance->CanMergeWith(*other._instance); }
    void SetMergePossibleEffectActive(bool active);
    void SetReplacePreviewActive(bool active);
    /// `onCompleted`, when given, is called once the animation's tween completes.
    Tween& PlayMergeAppearAnimation(Action<> onCompleted = {});
    Tween& PlayMergeDisappearAnimation(Action<> onCompleted = {});
    /// At once without a duration.
    void ChangeScale(float scale, float duration);

private:
    void OnDestroy() override;
    void RequestModBehaviours();
    void FollowBoostAbility();

    Weak<AAttachmentController<>> _Attachment;
    Weak<RedadMaterialController> _MaterialController;
    Weak<AnimationController> _AnimationController;
    Weak<SceneObject> _VisualCenter;
    float _HighlightAlpha = 0.2f;
    Weak<AToggleableBehaviour> _MergeEffectToggle;  ///< Authored; nothing in a run drives it.
    Weak<AToggleableBehaviour> _MergePossibleEffectToggle;
    Weak<AToggleableBehaviour> _BurstAbilityEffectToggle;
    TweenAnimationField _HighlightAnimationOn;
    TweenAnimationField _HighlightAnimationOff;
    TweenAnimationField _MergeDisappearAnimation;
    TweenAnimationField _MergeAppearAnimation;
    Weak<UnitAnimator> _Animator;

    Ref<RedadInstance> _instance;
    Weak<ISlot> _currentSlot;
    std::vector<Ref<GlobalLayerMask>> _collisionMasks;
    LayerMask _collisionMask;
    int _builtForTier = 0;
    std::vector<Ref<IModBehaviourInstance>> _modBehaviours;
    Weak<BoostAbilityController> _boost;
};

}  // namespace Entities
