#pragma once

#include "Entities/BattlePass/BattlePassViews.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/Utils/ToggleableField.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class LayoutGroup;
}

namespace Korrin {
class DynamicNotificationHolder;
}  // namespace Korrin

namespace Entities {

class TabController;
class TabGroupController;

/// The track that the unlock window sells, and its pass.
class BattlePassTrackContext final : public Object {
    REFLECTED(BattlePassTrackContext);

public:
    BattlePassTrackContext() = default;
    BattlePassTrackContext(BattlePassSeasonModule* module, Ref<BattlePassTrackDefinition> track)
        : Module(module), TackDefinition(std::move(track)) {}

    Weak<BattlePassSeasonModule> Module;
    Ref<BattlePassTrackDefinition> TackDefinition;
};

inline namespace Seasonality {
inline namespace ModuleBundles {
inline namespace BattlePass {
inline namespace UI {

/// The head of one track: unlocked or not, the offer that sells it, and a button that opens its unlock window.
class BattlePassTrackController final : public AViewBehaviour {
    REFLECTED(BattlePassTrackController);

public:
    /// Binds track record `trackIndex` of the running pass that has the given pass's id.
    void SetModuleID(BattlePassSeasonModule* pass, int trackIndex);
    void UpdateVisuals();
    void RefreshOffer();
    BattlePassTrackDefinition* Track() const { return _trackDefinition.Get(); }

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnTrackUnlocked(BattlePassTrackDefinition* track);
    void OnOpenUnlockWindow();
    void Follow(bool follow);

    Weak<AOfferDisplay<>> _OfferDisplay;
    Weak<Button> _OpenUnlockWindowButton;
    Ref<WindowDefinition> _UnlockWindow;
    Weak<AToggleableBehaviour> _UnlockedToggle;
    Weak<AToggleableBehaviour> _OfferAvailableToggle;
    VisualSwitcherBundle _VisualSwitchers;  ///< Takes the track's look.

    Weak<BattlePassSeasonModule> _module;
    Ref<BattlePassTrackDefinition> _trackDefinition;
    Ref<SeasonModuleID> _battlePassID;
};

}  // namespace UI
}  // namespace BattlePass
}  // namespace ModuleBundles
}  // namespace Seasonality

/// Sells a track: its offer, every reward it holds, and what it pays at once on the tiers already reached. Buying it
/// closes the window.
class BattlePassUnlockWindowController final : public WindowController<BattlePassTrackContext> {
    REFLECTED(BattlePassUnlockWindowController);

public:
    void SetRewardDisplays(const BattlePassTrackDefinition& track);
    /// A track of the pass bought while the window is open closes it.
    void OnTrackUnlocked(BattlePassTrackDefinition* obj);
    void PrepareToOpenWindow(BattlePassTrackContext& context) override;
    void OnWindowClosing() override;

private:
    Weak<AOfferDisplay<>> _OfferDisplay;
    Weak<AToggleableBehaviour> _TogglePurchaseAll;
    Weak<LayoutGroup> _RewardContainer;  ///< Laid out again as soon as the rewards are in.
    Weak<RewardInstanceDisplayController> _UnlockableRewardDisplay;
    Weak<RewardInstanceDisplayController> _ClaimableRewardDisplay;
    VisualSwitcherBundle _VisualSwitchers;  ///< Takes the track's look.

    Weak<BattlePassSeasonModule> _followed;
};

/// One pass of the running season: its tier list and track heads, a claim of everything, and its badge. It claims as
/// its claim mode says, marks the pass seen and goes to the current tier when it is shown.
class BattlePassPanelController final : public AViewBehaviour {
    REFLECTED(BattlePassPanelController);

public:
    /// The override when it is on, else the pass's own; Single while no pass is bound.
    BattlePassClaimMode ClaimMode() const;
    void RefreshPanel();
    BattlePassSeasonModule* Module() const { return _module.Get(); }
    /// Follows the bound pass's signals, marks it seen, claims what opening claims and hands the rows their tracks.
    void RegisterModule();
    void UnregisterModule();
    void OnClaimAllButtonClicked();
    // Each refreshes the tier list, then the panel.
    void OnTrackUnlocked(BattlePassTrackDefinition*) { OnChanged(); }
    void OnTierLevelUp(int, int) { OnChanged(); }
    void OnTierRewardClaimed(int, BattlePassTrackDefinition*) { OnChanged(); }
    void OnShow() override;
    void OnHide() override;

private:
    void OnChanged();
    Task<> ScrollToCurrentTier(CancellationToken token);

    Ref<SeasonModuleID> _ModuleID;
    ToggleableField<BattlePassClaimMode> _OverrideClaimMode{BattlePassClaimMode::Single};
    Weak<Button> _ClaimAllButton;
    int _ClaimAllRewardsShowThreshold = 1;
    Weak<AToggleableBehaviour> _HasRewardsToClaimToggle;
    Weak<BattlePassScrollerController> _ScrollerController;
    std::vector<Weak<BattlePassTrackController>> _TracksControllers;  ///< In track order.
    Weak<DynamicNotificationHolder> _NotificationHolder;

    Weak<BattlePassSeasonModule> _module;
};

/// A tab of the pass window, and the pass that it shows.
struct BattlePassTabRecord {
    REFLECTED_STRUCT(BattlePassTabRecord);

    const Ref<SeasonModuleID>& ID() const { return _ID; }
    const Weak<Entities::TabController>& GetTabController() const { return _TabController; }

    Ref<SeasonModuleID> _ID;
    Weak<Entities::TabController> _TabController;
};

/// The passes of the season, a tab each; it opens on the tab of the pass that its context names. Where a multi pass
/// lists that pass, the multi pass is told to show it, whichever earns.
class BattlePassWindow final : public WindowController<BattlePassWindowContext> {
    REFLECTED(BattlePassWindow);

public:
    /// On the tab of the pass that the context names, when it has one.
    void OnWindowOpening() override;

private:
    Ref<Object> DefaultContext() override { return New<BattlePassWindowContext>(); }

    Weak<TabGroupController> _TabGroupController;
    std::vector<BattlePassTabRecord> _PassTabsRecords;
};

inline namespace Seasonality {
inline namespace ModuleBundles {
inline namespace MultiBattlePass {

/// A button that shows one pass of a multi pass.
class SeasonSwapButton final : public Component {
    REFLECTED(SeasonSwapButton);

public:
    void SetSeasonModuleID(Ref<SeasonModuleID> id);
    void SetButtonAvailable(bool available);
    void SetButtonSelected(bool selected);
    void SetButtonActive(bool active);
    const Ref<SeasonModuleID>& ModuleID() const { return _seasonModuleID; }

    Signal<SeasonModuleID*> SignalSeasonSwapButtonClicked;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClicked() { SignalSeasonSwapButtonClicked.Dispatch(_seasonModuleID.Get()); }

    Weak<Button> _Button;
    Weak<AToggleableBehaviour> _AvailableToggle;
    Weak<AToggleableBehaviour> _ActiveToggle;
    Weak<AToggleableBehaviour> _SelectedToggle;
    VisualSwitcherBundle _VisualSwitcher;  ///< Takes the pass's look.

    Ref<SeasonModuleID> _seasonModuleID;
    Weak<BattlePassSeasonModule> _module;
};

/// Lets the player look at each pass of a multi pass and choose the one that earns.
class MultiBattlePassComponent final : public AUniqueSeasonModuleComponent<MultiBattlePassSeasonModule> {
    REFLECTED(MultiBattlePassComponent);

public:
    void Refresh() override;
    void SetPassActive();
    void OnSeasonSwapButtonClicked(SeasonModuleID* id);
    void UpdateSwapButtons();
    const Ref<SeasonModuleID>& DisplayedPass() const { return _displayedBattlePassModule; }
    void InitializeModule() override;
    void TerminateModule() override;

private:
    /// Another view, as the window opened for a pass, asks the multi pass to show one.
    void OnDisplayedPassChanged(SeasonModuleID* id);
    void ShowDisplayedPass();

    Weak<BattlePassDisplay> _BattlePassDisplay;
    std::vector<Weak<SeasonSwapButton>> _SeasonSwapButton;
    Weak<Button> _BattlePassActivateButton;
    Weak<AToggleableBehaviour> _PassActiveToggle;

    Ref<SeasonModuleID> _displayedBattlePassModule;
};

}  // namespace MultiBattlePass
}  // namespace ModuleBundles
}  // namespace Seasonality

}  // namespace Entities
