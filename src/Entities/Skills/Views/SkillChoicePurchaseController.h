#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class PurchaseWithCurrencyButton;
class VideoButton;
}  // namespace Korrin

namespace Entities {

class ASkillInstance;
class SkillDisplay;

/// How an option stands.
enum class SkillChoicePurchaseState : int { Purchasable = 0, Free = 1, Sold = 2 };

/// One option of a choice. A tap takes it: at once, for its price, or after a video if its rarity asks for one.
class SkillChoicePurchaseController final : public AViewBehaviour {
    REFLECTED(SkillChoicePurchaseController);

public:
    const Ref<ASkillInstance>& Skill() const { return _skill; }
    void SetSkill(Ref<ASkillInstance> skill);
    void SetAvailable(bool available);
    void SetInteractable(bool interactable);

    /// It is part of the offer, and has not been taken.
    bool CanBeClaimed() const { return _isAvailable && _skill && !_isSold; }
    /// Gives the run its skill, without payment or signal.
    void ClaimSkill();
    /// Shows whether a skip-it may pay for this option's video, as the skip-its service says now.
    void UpdateSkipItAvailability();

    void OnMainButtonClicked();
    /// Takes the option and says so, unless the offer has moved on meanwhile.
    void OnPurchaseSuccessful();
    void OnVideoWatched();
    /// A tap outside the option, while it asks for a video, lets it go back.
    void HandleTapAnywhere(Vector2 screenPosition);

    Signal<SkillChoicePurchaseController&> SignalSkillPurchased;

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnShow() override { WatchTaps(_tapRoutine.Restart(RoutineToken())); }
    void OnHide() override { _tapRoutine.Cancel(); }
    Task<> WatchTaps(CancellationToken token);
    void RefreshButtons();

    Weak<SkillDisplay> _SkillDisplay;
    Weak<Button> _MainButton;
    Weak<PurchaseWithCurrencyButton> _PurchaseButton;
    Weak<AToggleableBehaviour> _AvailabilityToggle;
    Weak<AToggleableBehaviour> _AdConfirmOverlayToggle;
    Weak<VideoButton> _VideoButton;
    Weak<AMultiStateBehaviour> _SkipitState;                     ///< Optional: states named by VideoWithSkipType.
    Weak<PurchaseWithCurrencyButton> _PurchaseWithAdSkipButton;  ///< Optional: pays one skip-it for the video.
    Weak<AMultiStateBehaviour> _PurchaseState;

    Ref<ASkillInstance> _skill;
    CancellationSource _tapRoutine;
    bool _isAvailable = false;
    bool _isInteractable = false;
    bool _isSold = false;
};

}  // namespace Entities
