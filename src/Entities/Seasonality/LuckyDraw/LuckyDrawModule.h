#pragma once

#include "Engine/Signals/Promise.h"
#include "Engine/Tasks/Cancellation.h"
#include "Entities/Seasonality/LuckyDraw/IModuleWithWindow.h"
#include "Entities/Seasons/SeasonModule.h"
#include "Korrin/Core/Handlers.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Korrin {
class GlobalNotificationHolder;
class IClaimMetaData;
class IRewardInstance;
class RollTableDefinition;
struct RollTableRecord;
class TimerHandler;
enum class TimerState;
}  // namespace Korrin

namespace Entities {

/// The draws of one season.
class LuckyDrawData final : public ASeasonModuleSaveData {
    REFLECTED(LuckyDrawData);

public:
    int DrawCount() const { return _drawCount; }
    void SetDrawCount(int count);

private:
    int _drawCount = 0;
};

/// What the lucky draw keeps from season to season: every draw, the lucky points towards the jackpot, and the rewards
/// drawn but not yet handed over. Those are saved with the price and the points, so that a draw is never paid for
/// and then lost to a closed game.
class LuckyDrawPersistentData final : public APersistentVariableSaveObjectDirty {
    REFLECTED(LuckyDrawPersistentData);

public:
    int TotalDrawCount() const { return _drawCount; }
    void SetTotalDrawCount(int count);
    int LuckyPoints() const { return _luckyPoints; }
    void SetLuckyPoints(int points);

    const std::vector<Ref<IRewardInstance>>& PendingRewards() const { return _pendingRewards; }
    void AddPendingReward(Ref<IRewardInstance> reward);
    /// False when it was not pending.
    bool RemovePendingReward(const IRewardInstance& reward);

private:
    int _drawCount = 0;
    int _luckyPoints = 0;
    std::vector<Ref<IRewardInstance>> _pendingRewards;
};

class LuckyDrawPersistentDataVariable final : public APersistentVariableDirty<LuckyDrawPersistentData> {
    REFLECTED(LuckyDrawPersistentDataVariable);
};

/// A window that may be opened instead of the shop, or not at all.
struct SwitchableWindowDefinition {
    REFLECTED_STRUCT(SwitchableWindowDefinition);

    bool Enabled = false;
    Ref<WindowDefinition> Window;
};

/// One wedge of the wheel.
struct LuckyDrawEntry {
    const RollTableRecord* RewardPreset = nullptr;
    float Chance = 0;
    bool IsJackpot = false;
};

/// The module resolves it with how to show the claim once the wheel has stopped.
using LuckyDrawClaimPromise = Promise<Ref<IClaimMetaData>>;

/// What one draw gave: the records in draw order and the reward they generated.
struct LuckyDrawResult {
    std::vector<const RollTableRecord*> Records;
    Ref<IRewardInstance> Reward;
};

/// How a draw was paid, for analytics.
enum class LuckyDrawSpinType { Free, Single, Multi };

/// Raised after every draw, with the lucky points before and after it.
struct LuckyDrawSpinEvent {
    class LuckyDrawModule* Module = nullptr;
    LuckyDrawSpinType SpinType = LuckyDrawSpinType::Single;
    int SpinCount = 0;
    int LuckyPointsBefore = 0;
    int LuckyPointsAfter = 0;
    std::vector<const RollTableRecord*> Records;
    bool IsJackpot = false;
};
/// Raised when a drawn reward has been handed over.
struct LuckyDrawRewardClaimedEvent {
    class LuckyDrawModule* Module = nullptr;
    LuckyDrawSpinType SpinType = LuckyDrawSpinType::Single;
    Ref<IRewardInstance> Reward;
};
/// Raised when the draw's window is shown.
struct LuckyDrawOpenedEvent {
    class LuckyDrawModule* Module = nullptr;
};

/// A season's lucky draw: a wheel of an authored roll table, spun once for free every cooldown, once for a price or
/// several times for a price. Every draw that is not the jackpot earns lucky points; at the threshold the next draw
/// is the jackpot and the points start again. The points and the total count last across seasons.
///
/// A draw is decided and paid at once, and its reward kept as pending until the wheel has shown it, when the view
/// resolves the draw's promise. Whatever is still pending when the game goes to the background or the season ends is
/// handed over silently; by the time a quitting game is told, the services that pay are gone, so what a quit leaves
/// pending is saved and handed over at the next start.
class LuckyDrawModule final : public UniqueSeasonModule, public IModuleWithWindow, public IApplicationPauseHandler {
    REFLECTED(LuckyDrawModule);

public:
    static constexpr const char* FREE_DRAW_TIMER_ID = "LuckyDrawFreeDrawCooldown";

    void Initialize() override;
    void Terminate() override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnAppPause(bool paused) override;
    /// The end of a running season also hands over what its last spin drew.
    void OnSeasonStateChanged(SeasonState newState) override;

    bool IsFreeDrawAvailable() const;
    /// The cooldown timer's handler: the badge follows it, and the views are told.
    void OnTimerStateChange(TimerState state);
    /// The badge is on while the cooldown does not run.
    void NotificationUpdate(TimerState state) const;
    /// Zero while the free draw is available.
    TimeSpan TimeUntilFreeDraw() const;
    /// When the next free draw is ready, in UTC; now while it is. Reminders ask this.
    DateTime NextFreeDrawTime() const;

    /// Null when the draw did not take place: the player could not pay, or the wheel cannot be drawn from.
    std::optional<LuckyDrawResult> DrawSingle(const Ref<LuckyDrawClaimPromise>& visualClaimPromise);
    std::optional<LuckyDrawResult> DrawMultiple(const Ref<LuckyDrawClaimPromise>& visualClaimPromise);
    /// Draws without a price and claims at once, with an open-window claim unless told otherwise.
    std::optional<LuckyDrawResult> ClaimRewards(int drawCount, Ref<IClaimMetaData> claimMetaData = nullptr);
    /// Hands every pending reward over without a window. True when nothing is left pending.
    bool ClaimPendingRewardsSilently();
    void SetDrawCount(int count);

    std::vector<LuckyDrawEntry> GetAllRewardsDefinitions() const;
    void OpenLuckyDrawWindow();
    bool TryGetWindowWithContext(Ref<WindowDefinition>& window, Ref<Object>& context) const override;

    int TotalDrawCount() const;
    /// Of the running season.
    int DrawCount() const;
    int CurrentLuckyPoints() const;
    /// Whether the drawn records hold the jackpot's reward: a wheel without records has none.
    bool IsJackpot(const std::vector<const RollTableRecord*>& records) const;
    int LuckyPointsForGuaranteedReward() const { return _LuckyPointsForGuaranteedReward; }
    int GuaranteedRewardIndex() const { return _GuaranteedRewardIndex; }
    int MultiDrawAmount() const { return _MultiDrawAmount; }
    const CurrencyAmount& SingleDrawCostAmount() const { return _SingleDrawCost; }
    const CurrencyAmount& MultiDrawCostAmount() const { return _MultiDrawCost; }
    const Ref<RollTableDefinition>& RewardsDefinition() const { return _RewardsDefinition; }
    LuckyDrawData* SaveData() const { return GetOrCreateSaveData<LuckyDrawData>(); }
    /// Null without an authored variable.
    LuckyDrawPersistentData* PersistentSaveData() const;

private:
    struct Price {
        const CurrencyAmount& Cost;
        bool OpenShop;
        const SwitchableWindowDefinition& Window;
    };

    /// False, with an error, for a wheel that has no records or whose jackpot is not one of them.
    bool CanDraw() const;
    std::optional<LuckyDrawResult> DrawPaid(int drawCount, const Price& price, LuckyDrawSpinType type,
                                            const Ref<LuckyDrawClaimPromise>& promise);
    LuckyDrawResult ClaimRewardsSilently(int drawCount, LuckyDrawSpinType type,
                                         const Ref<LuckyDrawClaimPromise>& promise);
    LuckyDrawResult GetRewardsForDraw(int drawCount);
    void OnVisualClaim(const Ref<IRewardInstance>& reward, LuckyDrawSpinType type, const Ref<IClaimMetaData>& meta);
    void RaiseSpin(LuckyDrawSpinType type, int count, int pointsBefore, const LuckyDrawResult& result);
    Task<> ClaimLeftoversRoutine(CancellationToken token);

    Ref<WindowDefinition> _LuckyDrawWindow;
    Ref<RollTableDefinition> _RewardsDefinition;
    Ref<LuckyDrawPersistentDataVariable> _PersistentSaveDataVariable;
    int _LuckyPointsPerDraw = 1;
    int _LuckyPointsForGuaranteedReward = 200;
    int _GuaranteedRewardIndex = 0;
    CurrencyAmount _SingleDrawCost;
    bool _OpenHardCurrencyShopIfNotEnoughSingle = true;
    SwitchableWindowDefinition _OpenWindowIfNotEnoughSingle;
    int _MultiDrawAmount = 5;
    CurrencyAmount _MultiDrawCost;
    bool _OpenHardCurrencyShopIfNotEnoughMulti = true;
    SwitchableWindowDefinition _OpenWindowIfNotEnoughMulti;
    UTimeSpan _FreeDrawCooldown = TimeSpan::FromHours(12);
    Ref<GlobalNotificationHolder> _NotificationHolder;

    Ref<TimerHandler> _cooldownTimer;
    CancellationSource _leftovers;
    bool _initialized = false;
};

}  // namespace Entities
