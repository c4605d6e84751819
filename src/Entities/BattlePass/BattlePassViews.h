#pragma once

#include "Entities/BattlePass/BattlePassModules.h"
#include "Entities/BattlePass/BattlePassSeasonModule.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Slider;
class Text;
}  // namespace Engine

namespace Korrin {
class ABaseNumberFormatterDefinition;
class AMultiStateBehaviour;
class AToggleableBehaviour;
class PurchaseWithCurrencyButton;
class RewardInstanceDisplayController;
class SimpleTimerView;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

/// The running pass of an id; null when none runs.
BattlePassSeasonModule* FindRunningBattlePass(const Ref<SeasonModuleID>& id);

/// One track's reward of one tier, with its claim button. Its states are named after BattlePassTierState.
class BattlePassRewardDisplay final : public Component {
    REFLECTED(BattlePassRewardDisplay);

public:
    const Ref<BattlePassTrackDefinition>& Track() const { return _Track; }
    void Show(BattlePassSeasonModule& pass, int tier);

    Signal<BattlePassRewardDisplay*> OnClaimButtonClickedSignal;
    Weak<Button> ClaimButton() const { return _ClaimButton; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClaimClicked() { OnClaimButtonClickedSignal.Dispatch(this); }

    Ref<BattlePassTrackDefinition> _Track;
    Weak<Button> _ClaimButton;
    Weak<AMultiStateBehaviour> _RewardState;
    Weak<RewardInstanceDisplayController> _RewardDisplay;
};

/// One tier of the pass: its number, where it stands, a reward of each track and, on the current tier, the skip.
/// Its states are named Locked, Unlocked, Current and Next.
class BattlePassTierDisplay final : public Component {
    REFLECTED(BattlePassTierDisplay);

public:
    enum class TierState { Locked, Unlocked, Current, Next };

    void SetData(BattlePassSeasonModule* pass, BattlePassClaimMode mode);
    void UpdateDisplay();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClaimClicked(BattlePassRewardDisplay* display);
    void OnSkipClicked();

    int _TierIndex = 0;
    Weak<Text> _TierText;
    Weak<Button> _SkipTierButton;
    Ref<WindowDefinition> _SkipTierWindow;
    Weak<AMultiStateBehaviour> _CurrentTierState;
    std::vector<Weak<BattlePassRewardDisplay>> _RewardDisplays;

    Weak<BattlePassSeasonModule> _module;
    BattlePassClaimMode _claimMode = BattlePassClaimMode::Single;
};

/// The pass in short: its tier, the progress inside it and the season's time left. Its progress states are named
/// after BattlePassDisplay::State.
class BattlePassDisplay final : public Component {
    REFLECTED(BattlePassDisplay);

public:
    enum class State { InProgress, ClaimReward, NewSeason, Completed, InBonusBank, Locked };

    void SetModule(BattlePassSeasonModule* pass);
    void UpdateData();
    State GetDisplayState() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Follow(bool follow);
    void OnPointsChanged(int, int) { UpdateData(); }

    Ref<SeasonModuleID> _BattlePassID;  ///< Finds the running pass by itself when it is set.
    Weak<Text> _CurrentTierText;
    Weak<Text> _RewardProgressText;
    Weak<Slider> _RewardProgressSlider;
    Weak<SimpleTimerView> _SeasonTimer;
    Weak<AMultiStateBehaviour> _ProgressState;
    Weak<AToggleableBehaviour> _AvailableToggle;  ///< On while a pass runs.
    bool _IgnoreClaimState = false;

    Weak<BattlePassSeasonModule> _module;
};

/// Binds the summary to the pass of the season that a season controller shows.
class BattlePassDisplayComponent final : public AUniqueSeasonModuleComponent<BattlePassSeasonModule> {
    REFLECTED(BattlePassDisplayComponent);

public:
    void Refresh() override;

private:
    Weak<BattlePassDisplay> _Display;
};

/// Shows the factor of a running points multiplier: "×5".
class BattlePassPointsMultiplierComponent final
    : public AUniqueSeasonModuleComponent<BattlePassPointsMultiplierSeasonModule> {
    REFLECTED(BattlePassPointsMultiplierComponent);

public:
    void Refresh() override;

private:
    Weak<Text> _MultiplierText;
    Ref<ABaseNumberFormatterDefinition> _NumberFormatter;
};

/// The pass's window: the summary, every tier, the bank and the premium track's offer. Opening it marks the pass seen.
class BattlePassWindowController final : public WindowController<> {
    REFLECTED(BattlePassWindowController);

private:
    void PrepareToOpenWindow() override;
    void OnShow() override;
    void OnHide() override;
    void Refresh();
    void OnChanged() { Refresh(); }
    void OnPointsChanged(int, int) { Refresh(); }
    void OnTrack(BattlePassTrackDefinition*) { Refresh(); }
    void OnClaimed(int, BattlePassTrackDefinition*) { Refresh(); }
    void OnBankClicked();

    Ref<SeasonModuleID> _BattlePassID;
    BattlePassClaimMode _ClaimMode = BattlePassClaimMode::UpToTier;
    Weak<BattlePassDisplay> _Display;
    Weak<Button> _BankClaimButton;
    Weak<RewardInstanceDisplayController> _BankRewardDisplay;
    Weak<AToggleableBehaviour> _PremiumUnlockedToggle;
    Ref<BattlePassTrackDefinition> _PremiumTrack;

    Weak<BattlePassSeasonModule> _module;
};

/// Which pass the skip window buys a tier of.
class BattlePassWindowContext final : public Object {
    REFLECTED(BattlePassWindowContext);

public:
    explicit BattlePassWindowContext(Ref<SeasonModuleID> id = nullptr) : _BattlePassID(std::move(id)) {}
    const Ref<SeasonModuleID>& BattlePassID() const { return _BattlePassID; }

private:
    Ref<SeasonModuleID> _BattlePassID;
};

/// Buys the current tier of the pass for its price, and shows what the next tier pays. Where a skip would raise
/// nothing it closes itself; a skip refused after the price was taken gives the price back.
class BattlePassSkipTierWindow final : public WindowController<BattlePassWindowContext> {
    REFLECTED(BattlePassSkipTierWindow);

private:
    void PrepareToOpenWindow(BattlePassWindowContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnPurchased();

    Weak<PurchaseWithCurrencyButton> _PurchaseButton;
    Weak<RewardInstanceDisplayController> _TierRewards;
    Weak<BattlePassSeasonModule> _module;
    CurrencyAmount _price;
};

}  // namespace Entities
