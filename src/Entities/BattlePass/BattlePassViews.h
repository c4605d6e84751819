#pragma once

#include <memory>
#include <tuple>

#include "Engine/UI/ListView.h"
#include "Entities/BattlePass/BattlePassModules.h"
#include "Entities/BattlePass/BattlePassSeasonModule.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/Utils/VisualPresets/VisualSwitchers.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Slider;
class Text;
}  // namespace Engine

namespace Korrin::inline Utils::inline NumberFormatting {
class NumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class PurchaseWithCurrencyButton;
class RewardGeneratorDisplayController;
class RewardInstanceDisplayController;
class SimpleTimerView;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {
inline namespace Seasonality {
inline namespace ModuleBundles {
inline namespace BattlePass {

/// The running pass of an id; null when none runs.
BattlePassSeasonModule* FindRunningBattlePass(const Ref<SeasonModuleID>& id);
/// The same, through a season service already at hand.
BattlePassSeasonModule* FindRunningBattlePass(const SeasonalityManager* seasons, const Ref<SeasonModuleID>& id);

/// The views of a pass's tiers.
inline namespace UI {

/// One track's reward of one tier, with its claim button. Its states are named after BattlePassTierState. Reward
/// cells live in list cells, which the list switches on and off as it scrolls: a cell switched off is hidden.
/// ABattlePassRewardDisplay<TReward, TRewardDisplay> shows a TReward in a TRewardDisplay; ABattlePassRewardDisplay<> is
/// any reward cell.
template <class TReward = void, class TRewardDisplay = void>
class ABattlePassRewardDisplay;

template <>
class ABattlePassRewardDisplay<void, void> : public AViewBehaviour {
    REFLECTED(ABattlePassRewardDisplay);

public:
    virtual void Initialize(BattlePassSeasonModule& module, int tierIndex, const BattlePassTrackDefinition& track) = 0;
    /// Only an unclaimed reward can be pressed.
    void SetState(BattlePassTierState state);
    const Weak<Button>& ClaimButton() const { return _ClaimButton; }

    /// With the object of the button that was clicked.
    Signal<SceneObject*> OnClaimButtonClickedSignal;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnClaimClicked();

    Weak<Button> _ClaimButton;
    Weak<AMultiStateBehaviour> _RewardState;
};

/// A reward cell that shows a TReward in a TRewardDisplay.
template <class TReward, class TRewardDisplay>
class ABattlePassRewardDisplay : public ABattlePassRewardDisplay<> {
    REFLECTED_TEMPLATE(ABattlePassRewardDisplay, ABattlePassRewardDisplay<>) { FIELD(_RewardDisplay); }

public:
    virtual void SetReward(TReward reward) = 0;

protected:
    Weak<TRewardDisplay> _RewardDisplay;
};

/// Shows a reward generated for the purpose.
class BattlePassRewardInstanceDisplay final
    : public ABattlePassRewardDisplay<Ref<IRewardInstance>, RewardInstanceDisplayController> {
    REFLECTED(BattlePassRewardInstanceDisplay);

public:
    void Initialize(BattlePassSeasonModule& module, int tierIndex, const BattlePassTrackDefinition& track) override;
    void SetReward(Ref<IRewardInstance> reward) override;
};

/// Shows the tier's preset as it is written, so that a random reward does not roll again at every refresh.
class BattlePassRewardGeneratorDisplay final
    : public ABattlePassRewardDisplay<const GeneratorRecord*, RewardGeneratorDisplayController> {
    REFLECTED(BattlePassRewardGeneratorDisplay);

public:
    void Initialize(BattlePassSeasonModule& module, int tierIndex, const BattlePassTrackDefinition& track) override;
    /// Null, beyond the track's records, shows nothing.
    void SetReward(const GeneratorRecord* reward) override;
};

/// A reward cell of a tier cell, and the track whose reward it shows: `const auto& [track, display] = pair;`
struct RewardDisplayPair {
    REFLECTED_STRUCT(RewardDisplayPair);

    const Ref<BattlePassTrackDefinition>& Track() const { return _Track; }
    const Weak<ABattlePassRewardDisplay<>>& Display() const { return _Display; }
    template <size_t I>
    const auto& get() const {
        if constexpr (I == 0) {
            return _Track;
        } else {
            return _Display;
        }
    }

private:
    Ref<BattlePassTrackDefinition> _Track;
    Weak<ABattlePassRewardDisplay<>> _Display;
};

/// What one cell of the tier list shows, with the pass and the claim mode that the list was built with.
struct BattlePassScrollerItemData {
    virtual ~BattlePassScrollerItemData() = default;

    BattlePassClaimMode GetBattlePassClaimMode() const { return _battlePassClaimMode; }

    Weak<BattlePassSeasonModule> Module;

protected:
    BattlePassScrollerItemData(Weak<BattlePassSeasonModule> module, BattlePassClaimMode claimMode)
        : Module(std::move(module)), _battlePassClaimMode(claimMode) {}

private:
    BattlePassClaimMode _battlePassClaimMode;
};

/// The cell before the tiers.
struct BattlePassScrollerHeaderData final : BattlePassScrollerItemData {
    BattlePassScrollerHeaderData(Weak<BattlePassSeasonModule> module, BattlePassClaimMode claimMode)
        : BattlePassScrollerItemData(std::move(module), claimMode) {}
};

/// The cell of one track tier.
struct BattlePassScrollerTierData final : BattlePassScrollerItemData {
    BattlePassScrollerTierData(Weak<BattlePassSeasonModule> module, BattlePassClaimMode claimMode, int tierIndex)
        : BattlePassScrollerItemData(std::move(module), claimMode), TierIndex(tierIndex) {}

    int TierIndex = 0;
};

/// The cell after the tiers: the bonus bank.
struct BattlePassScrollerFooterData final : BattlePassScrollerItemData {
    BattlePassScrollerFooterData(Weak<BattlePassSeasonModule> module, BattlePassClaimMode claimMode)
        : BattlePassScrollerItemData(std::move(module), claimMode) {}
};

/// A cell of the tier list.
class BattlePassScrollerItem : public ListCell {
    REFLECTED(BattlePassScrollerItem);

public:
    virtual void SetData(std::shared_ptr<const BattlePassScrollerItemData> data) { _data = std::move(data); }
    /// Before the list uses the cell again.
    virtual void Clear() {}
    const BattlePassScrollerItemData* Data() const { return _data.get(); }

protected:
    std::shared_ptr<const BattlePassScrollerItemData> _data;
};

/// One tier of the pass: its number, where it stands, a reward of each track and, on the tier after the current one,
/// the skip. Its states are named Locked, Unlocked, Current and Next.
class BattlePassTierDisplay final : public BattlePassScrollerItem {
    REFLECTED(BattlePassTierDisplay);

public:
    enum class TierState { Locked, Unlocked, Current, Next };

    /// Any other item than a tier unbinds the cell.
    void SetData(std::shared_ptr<const BattlePassScrollerItemData> data) override;
    void UpdateDisplay();
    void RefreshCellView() override {
        BattlePassScrollerItem::RefreshCellView();
        UpdateDisplay();
    }
    int TierIndex() const { return _tierIndex; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateRewardDisplays();
    void OnClaimClicked(const Ref<BattlePassTrackDefinition>& track, SceneObject* button);
    void OnSkipClicked();

    Weak<Text> _TierText;
    Weak<Button> _SkipTierButton;
    Ref<WindowDefinition> _SkipTierWindow;
    Weak<AMultiStateBehaviour> _CurrentTierState;
    Weak<AToggleableBehaviour> _IsLastToggle;
    Weak<AToggleableBehaviour> _AreTiersSkippable;
    std::vector<RewardDisplayPair> _RewardDisplays;

    int _tierIndex = -1;
    Weak<BattlePassSeasonModule> _module;
    BattlePassClaimMode _battlePassClaimMode = BattlePassClaimMode::Single;
};

/// The bonus bank after the last tier: what it holds and its claim. Its states are named after BonusBankState.
class BattlePassBonusBankDisplay final : public BattlePassScrollerItem {
    REFLECTED(BattlePassBonusBankDisplay);

public:
    enum class BonusBankState { Disabled, Empty, ReadyToClaim, Completed };

    void SetData(std::shared_ptr<const BattlePassScrollerItemData> data) override;
    void UpdateDisplay();
    void RefreshCellView() override { UpdateDisplay(); }
    static BonusBankState StateOf(const BattlePassSeasonModule& pass);

private:
    void OnWake() override;
    void OnClaimClicked();

    Weak<AMultiStateBehaviour> _MainState;
    Weak<Text> _DescParams;  ///< Takes MAXTIER and APVALUE.
    Weak<RewardInstanceDisplayController> _RewardDisplay;
    Weak<Button> _ClaimButton;

    Weak<BattlePassSeasonModule> _module;
};

/// Which way the tier list runs, and so which side of a cell is its size.
enum class ScrollerDirection { Horizontal, Vertical };

/// The tier list of one pass: a header, every track tier and the bank, in cells that the list uses again as it
/// scrolls.
class BattlePassScrollerController final : public AViewBehaviour, public IListDataSource {
    REFLECTED(BattlePassScrollerController);

public:
    void SetBattlePass(const Ref<SeasonModuleID>& id);
    void SetBattlePass(BattlePassSeasonModule* pass);
    /// The data index: with a header, tier t is cell t + 1.
    void ScrollToTier(int tier);
    /// Shows the pass as it is now, where the list stands.
    void Refresh();
    BattlePassClaimMode GetBattlePassClaimMode() const { return _battlePassClaimMode; }
    /// Given to the cells built after it is set.
    void SetBattlePassClaimMode(BattlePassClaimMode mode) { _battlePassClaimMode = mode; }

    int GetNumberOfCells(ListView&) override { return static_cast<int>(_itemData.size()); }
    float GetCellViewSize(ListView& list, int dataIndex) override;
    ListCell* GetCellView(ListView& list, int dataIndex) override;

private:
    void OnWake() override;
    /// A header when there is a header template, every track tier, a footer when there is a footer template.
    void PopulateItemData();
    const BattlePassScrollerItem* TemplateOf(const BattlePassScrollerItemData& item) const;

    Weak<ListView> _Scroller;
    ScrollerDirection _ScrollerDirection = ScrollerDirection::Vertical;
    Ref<BattlePassScrollerItem> _HeaderScrollerTemplate;
    Ref<BattlePassTierDisplay> _TierScrollerTemplate;
    Ref<BattlePassScrollerItem> _FooterScrollerTemplate;
    float _ScrollToTierTweenTime = 0.5f;  ///< Seconds.

    std::vector<std::shared_ptr<const BattlePassScrollerItemData>> _itemData;
    Weak<SeasonalityManager> _manager;  ///< Kept when it wakes; a pass is found by id through it.
    Weak<BattlePassSeasonModule> _module;
    BattlePassClaimMode _battlePassClaimMode = BattlePassClaimMode::Single;
};

/// Where a pass stands, as its summary shows it.
enum class BattlePassDisplayState { InProgress, ClaimReward, NewSeason, Completed, InBonusBank, Locked };

/// The pass in short: its tier, the progress inside it and the season's time left. Its progress states are named
/// after BattlePassDisplayState.
class BattlePassDisplay final : public AViewBehaviour {
    REFLECTED(BattlePassDisplay);

public:
    void SetModule(BattlePassSeasonModule* pass);
    /// The running pass of that id, or none. No id leaves the pass it has.
    void SetModule(const Ref<SeasonModuleID>& id);
    void UpdateData();
    /// The season's state, the pass's and its best unlocked track, each into its own state control.
    void UpdateDisplayStates();
    BattlePassDisplayState GetDisplayState() const;
    bool IsMultiPass() const { return static_cast<bool>(_multiPassModule); }
    /// Where the season's and the pass's looks go.
    const VisualSwitcherBundle& VisualSwitcher() const { return _VisualSwitcher; }
    /// Filled from the progress inside the tier; full where no points are needed.
    static float Fill(const BattlePassSeasonModule& pass);

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnShow() override;
    void OnHide() override;
    void OnManager(Weak<SeasonalityManager> manager) { _manager = std::move(manager); }
    void Follow(bool follow);
    void OnPointsChanged(int, int) { UpdateData(); }
    /// Older displays kept their switchers apart; they move into the bundle once loaded.
    void MigrateLegacySwitchers();

    Ref<SeasonModuleID> _BattlePassID;     ///< Finds the running pass by itself when it is set.
    VisualSwitcherBundle _VisualSwitcher;  ///< The season's look, then the pass's.
    Ref<LocalizedStringVisualSwitcher> _LocalizedStrings;
    Ref<ColorVisualSwitcher> _GraphicColors;
    Ref<SpriteVisualSwitcher> _ImageSprites;
    Ref<TemplateVisualSwitcher> _Templates;
    Weak<Text> _CurrentTierText;
    Weak<Text> _RewardProgressText;
    Weak<Slider> _RewardProgressSlider;
    Weak<SimpleTimerView> _SeasonTimer;
    Weak<AMultiStateBehaviour> _SeasonState;
    Weak<AMultiStateBehaviour> _ProgressState;
    Weak<AMultiStateBehaviour> _HighestPassUnlockedState;  ///< Named after the best unlocked track's index: "1".
    Weak<AToggleableBehaviour> _IsMultiPassToggle;
    Weak<AToggleableBehaviour> _AvailableToggle;  ///< On while a pass runs.
    bool _IgnoreClaimState = false;

    Weak<SeasonalityManager> _manager;
    Weak<BattlePassSeasonModule> _module;
    Weak<MultiBattlePassSeasonModule> _multiPassModule;
};

}  // namespace UI

/// Binds the summary to the pass of the season that a season controller shows.
class BattlePassDisplayComponent final : public AUniqueSeasonModuleComponent<BattlePassSeasonModule> {
    REFLECTED(BattlePassDisplayComponent);

public:
    void Refresh() override;

private:
    Weak<BattlePassDisplay> _Display;
};

/// Binds the summary to the pass of the season's multi pass that earns, and moves it at once when the player makes
/// another pass the one. While the saved choice names no running pass the summary keeps what it shows.
class ActiveBattlePassDisplayComponent final : public AUniqueSeasonModuleComponent<MultiBattlePassSeasonModule> {
    REFLECTED(ActiveBattlePassDisplayComponent);

public:
    void Refresh() override;

protected:
    void InitializeModule() override;
    void TerminateModule() override;

private:
    void OnActivePassChanged(SeasonModuleID*) { Refresh(); }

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
    Ref<NumberFormatterDefinition> _NumberFormatter;
};

inline namespace UI {

/// Which pass a window shows, or buys a tier of.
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

public:
    void PrepareToOpenWindow(BattlePassWindowContext& context) override;

private:
    [[noreturn]] void RefuseContext(const Ref<Object>& context) const override;
    void OnShow() override;
    void OnWindowReady() override;
    void OnHide() override;
    void OnPurchased();
    /// Below the bank, and where a skip raises the tier.
    bool CanSkip() const;

    Weak<PurchaseWithCurrencyButton> _PurchaseButton;
    Weak<RewardInstanceDisplayController> _TierRewards;
    Weak<SeasonalityManager> _manager;
    Weak<BattlePassSeasonModule> _module;
    CurrencyAmount _price;
};

}  // namespace UI

}  // namespace BattlePass
}  // namespace ModuleBundles
}  // namespace Seasonality
}  // namespace Entities

// `const auto& [track, display] = pair;`
template <>
struct std::tuple_size<Entities::RewardDisplayPair> : std::integral_constant<size_t, 2> {};
template <>
struct std::tuple_element<0, Entities::RewardDisplayPair> {
    using type = const Engine::Ref<Entities::BattlePassTrackDefinition>;
};
template <>
struct std::tuple_element<1, Entities::RewardDisplayPair> {
    using type = const Engine::Weak<Entities::ABattlePassRewardDisplay<>>;
};
