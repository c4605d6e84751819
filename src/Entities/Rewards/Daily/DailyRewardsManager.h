#pragma once

#include "Entities/Rewards/Daily/DailyRewardsData.h"
#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Timer/MidnightWatch.h"

namespace Korrin {
class ClaimResultContext;
class GlobalNotificationHolder;
}  // namespace Korrin

namespace Entities {

class GlobalRewardClaimer;

/// A day of the pass has been claimed.
struct DailyPassClaimEvent {
    std::string PassUID;
    int IsPremium = 0;  ///< 1 if the premium track was unlocked, whatever was claimed.
    Ref<IRewardInstance> Rewards;
    int DayNumber = 0;  ///< From 1.
    CurrencyAmount CurrencySpent;
};

/// A week of daily rewards, which begins on the weekday on which the player first met it. A day on which they played is
/// free, a missed one has a price, and what is unclaimed at the end of the week is lost.
class DailyRewardsManager final : public ALoadableServiceManager<DailyRewardsManager> {
    REFLECTED(DailyRewardsManager);

public:
    static constexpr const char* WEEK_RESET_TIMER_ID = "WeekResetTimer";

    static int NthDayInWeek(DayOfWeek day, DayOfWeek first);
    static DateTime GetStartOfWeek(DateTime time, DayOfWeek first);

    int Today() const;
    DayOfWeek FirstDayOfWeek() const { return Save().FirstDayOfWeek(); }
    bool PremiumUnlocked() const { return Save().PremiumRewardsUnlocked(); }
    bool IsBasicRewardClaimed(int day) const { return Save().GetBasicRewardClaimed(day); }
    bool IsPremiumRewardClaimed(int day) const { return Save().GetPremiumRewardClaimed(day); }
    bool HasPlayerLoggedIn(int day) const { return Save().GetDayPlayerLoggedIn(day); }
    bool HasUnclaimedReward(int day) const;
    /// For free.
    bool IsAnyRewardClaimable() const;
    ARewardGenerator& GetBasicReward(int day) const { return *_RewardTrack->Days().at(day)->BasicReward(); }
    ARewardGenerator& GetPremiumReward(int day) const { return *_RewardTrack->Days().at(day)->PremiumReward(); }

    /// Claims what is left of a day, and shows it in a window. Whether the day has come, and its price, are the
    /// caller's business: the cost is only reported.
    bool TryClaimRewards(int day, const CurrencyAmount& purchaseCost = {});
    /// Claims one track of one day silently, all of it or nothing; false for one claimed already. The reward is what
    /// was generated, and the context the claim's, on success only.
    bool TryClaimBasicReward(int day, Ref<IRewardInstance>& reward, Ref<ClaimResultContext>& context);
    bool TryClaimPremiumReward(int day, Ref<IRewardInstance>& reward, Ref<ClaimResultContext>& context);
    /// For the rest of this week, past days included.
    void UnlockPremiumRewards();
    void ResetWeek();
    void RestartWeekResetTimer();

    /// The local now, by which the pass counts its days.
    static DateTime GetCurrentDateTime();
    /// The timer of local midnight, which other features share.
    static std::string GetMidnightTimerID();

    Signal<> PremiumChanged;
    Signal<> AvailableRewardsChanged;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnDestroy() override;

private:
    DailyRewardsSO& Save() const { return _SaveData->Data(); }
    /// The same, to be written at the end of the frame.
    DailyRewardsSO& Change();
    void OnUnlockRequirementChanged();
    void StopWaitingForUnlock();
    void Initialize();
    void SetupNewDay();
    void MoveToWeek(DateTime week);
    void InitializeTimerHandler();
    /// Runs the countdown to this clock's next week, whichever phone's clock started it.
    void StartWeekTimer();
    Task<> KeepWeekTimerRunning();
    void UpdateNotification();
    bool TryClaimTrack(ARewardGenerator& generator, bool claimed, Ref<IRewardInstance>& reward,
                       Ref<ClaimResultContext>& context);
    /// A day's claim of one track is this week's: claimed on two installs meanwhile, it is paid once.
    std::string ClaimLedgerKey(int day, std::string_view track) const;
    void SaveLoggedInToday();

    Ref<DailyRewardsDataVariable> _SaveData;
    Ref<DailyRewardTrackDefinition> _RewardTrack;
    Ref<SharedRequirement> _UnlockRequirement;  ///< None counts as met.
    Ref<GlobalNotificationHolder> _AnyDailyRewardClaimableNotification;
    std::string _ClaimSound;
    /// A week's premium bought on two installs before their copies met is had once: the second payment comes back
    /// as this.
    std::vector<CurrencyAmount> _PremiumMadeGoodWith;

    Weak<GlobalRewardClaimer> _rewardClaimer;
    Ref<MidnightWatch> _midnight = New<MidnightWatch>();
    Ref<TimerHandler> _weekTimer = New<TimerHandler>();  ///< Only a countdown for views.
    bool _waitingForUnlock = false;
};

/// Met while the premium track is unlocked.
class PremiumDailyRewardsPurchasedRequirement final : public ABoolRequirement {
    REFLECTED(PremiumDailyRewardsPurchasedRequirement);

public:
    bool GetValue() const override;
    void RegisterListeners() override;
    void UnregisterListeners() override;
};

/// Holds while a day can be claimed for free.
class DailyRewardClaimableCondition final : public ICondition {
    REFLECTED(DailyRewardClaimableCondition);

public:
    bool Evaluate() const override;
};

/// Reports claimed days.
class DailyPassAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(DailyPassAnalyticsModule);

public:
    static constexpr const char* EVENT_FIRST_OFFER_CLAIM = "first_offer_claim";
    static constexpr const char* PARAM_PASS_UID = "pass_uid";
    static constexpr const char* PARAM_IS_PREMIUM = "is_premium";
    static constexpr const char* PARAM_DAY_NUMBER = "day_number";

protected:
    void RegisterListeners() override;

private:
    void OnClaimed(const DailyPassClaimEvent& claim);
};

}  // namespace Entities
