#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Adverts/AdFormats.h"
#include "Korrin/Rewards/Claiming/WalletRewardClaimers.h"
#include "Korrin/StateControls/StatePresets.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {

class AToggleableBehaviour;
class WindowDefinition;

/// How an OpenOfferWallButton shows that the wall can be opened.
enum class ActionOnOfferWallAvailabilityChanged {
    SetButtonInteractable,
    SetToggle,
    SetButtonActive,
    SetGraphicAlpha,
    DispatchEvent
};

/// Opens the offer wall, and tells the player in a toast when it cannot.
class OpenOfferWallButton : public ParentViewBehaviour {
    REFLECTED(OpenOfferWallButton);

public:
    /// The authored one, or else the one on the same object once shown.
    const Weak<Button>& GetButton() const { return _Button; }
    const std::string& LocationID() const { return _PlacementID; }
    void SetLocationID(std::string placementID) { _PlacementID = std::move(placementID); }
    /// False without the ads service.
    static bool IsOfferWallReady();
    void UpdateState() { UpdateState(IsOfferWallAndRewardReady()); }

    /// After a refused opening.
    Signal<> SignalOfferWallAvailable;
    Signal<bool> SignalOfferWallVisible;

protected:
    void OnShow() override;
    void OnHide() override;

    virtual void OnFailedToShowOfferWall();
    virtual bool IsOfferWallAndRewardReady() { return IsOfferWallReady(); }
    virtual void UpdateState(bool ready);
    virtual void OnClick();

private:
    void OnOfferWallAvailabilityChanged(bool) { UpdateState(); }
    static void Toast(const LocalizedString& text, const char* fallback);
    void OnOfferWallVisibilityChanged(bool visible);

    Weak<Button> _Button;
    ActionOnOfferWallAvailabilityChanged _WhenOfferWallAvailabilityChanged =
        ActionOnOfferWallAvailabilityChanged::SetButtonInteractable;
    Weak<AToggleableBehaviour> _ToggleableBehaviour;
    std::string _PlacementID;
    // The toasts in the player's language; each one left empty says its English text.
    LocalizedString _CurrentlyUnavailableToast;  ///< "Currently unavailable": the wall has nothing loaded.
    LocalizedString _UnavailableToast;           ///< "Unavailable": it is turned off, and refused to open.
    LocalizedString _DisabledToast;              ///< "Disabled": it is turned off.
    bool _isClickListenerRegistered = false;
};

/// Asks the wall for new credits when pressed, and shows how that went.
class AOfferWallCurrencyUpdateButton : public AViewBehaviour {
    REFLECTED(AOfferWallCurrencyUpdateButton);

public:
    enum class BtnState { Idle, WaitingForResult, Failed, NothingNew };

    BtnState CurrentState() const { return _currentState; }
    void SetCurrentState(BtnState state) { SetState(state); }

protected:
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    virtual void SetState(BtnState state);
    virtual void OnClick();
    virtual void OnFailedToGetUpdate(std::exception_ptr) { SetState(BtnState::Failed); }
    virtual void OnRewardReceived(const Ref<IRewardInstance>&) { SetState(BtnState::Idle); }
    virtual bool ClaimReward(const Ref<IRewardInstance>& reward, bool silently);
    /// Null when the reward could not be claimed whole.
    virtual std::optional<DisplayUpdates> ClaimRewardSilently(const Ref<IRewardInstance>& reward);

private:
    void OnCurrencyUpdateReceived(const OfferWallCurrencyUpdates& updates);
    bool HasServices() const;

    Weak<Button> _button;
    BaseStatePreset IdlePreset;
    BaseStatePreset WaitingForResultPreset;
    BaseStatePreset FailedPreset;
    BaseStatePreset NothingNewPreset;
    BtnState _currentState = BtnState::Idle;
};

/// Claims new credits silently, then opens a window or flies them to their counters.
class OfferWallCurrencyUpdateButton final : public AOfferWallCurrencyUpdateButton {
    REFLECTED(OfferWallCurrencyUpdateButton);

protected:
    void OnRewardReceived(const Ref<IRewardInstance>& reward) override;

private:
    Ref<WindowDefinition> ClaimRewardWindow;
};

}  // namespace Korrin
