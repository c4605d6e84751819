#pragma once

#include "Entities/Vip/VipData.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {
class ARewardGenerator;
class GlobalNotificationHolder;
class IClaimMetaData;
class IRewardInstance;
class TimerHandler;
enum class TimerState;
}  // namespace Korrin

namespace Entities {

class GlobalRewardClaimer;

/// Runs the memberships. Buying a tier starts it, or starts it again, for the configured time, pays its purchase
/// reward and makes one daily reward claimable at once. The end is fixed at the purchase, and the days follow it and
/// the clock as it stands, however the clock was set in between. A daily reward comes with every UTC day up to the
/// end; days not claimed add up, also after the end, and are paid together. While premium runs, energy has a higher
/// maximum.
class VipManager final : public ALoadableServiceManager<VipManager> {
    REFLECTED(VipManager);

public:
    static constexpr const char* ACTIVE_TIMER_BASE_ID = "VipActiveTimer";
    static constexpr const char* CLAIM_TIMER_BASE_ID = "VipClaimTimer";
    static constexpr const char* REMINDER_TIMER_ID = "VipReminderTimer";
    /// How far an active timer may lie from the end of its membership before it is set again.
    static constexpr TimeSpan TIMER_TOLERANCE = TimeSpan::FromTicks(5 * TimeSpan::TICKS_PER_SECOND);

    /// "VipActiveTimer_Premium" and so on.
    static std::string GetActiveTimerID(VipType type);
    static std::string GetClaimTimerID(VipType type);

    // A tier is active from its purchase until the end fixed then, by the clock as it stands; its active timer follows.
    bool IsBasicActive() const { return IsActive(VipType::Basic); }
    bool IsPremiumActive() const { return IsActive(VipType::Premium); }
    bool IsActive(VipType type) const;
    bool IsAnyActive() const { return IsBasicActive() || IsPremiumActive(); }

    VipSO& Data() const { return _VipData->Data(); }
    const Ref<VipConfig>& Config() const { return _VipConfig; }
    /// Null for `None`.
    Ref<TimerHandler> GetActiveTimerHandler(VipType type) const;
    Ref<TimerHandler> GetClaimTimerHandler(VipType type) const;
    /// Until the end fixed at purchase; zero while the tier does not run.
    TimeSpan RemainingTime(VipType type) const;
    /// UTC.
    DateTime ExpirationTime(VipType type) const;

    /// Whole UTC days since the last claim, up to now or the stored end, whichever is earlier; never below 0.
    int GetDaysUnclaimed(VipType type) const;
    bool ClaimAvailable(VipType type) const { return GetDaysUnclaimed(type) > 0; }
    VipMembershipState GetMembershipState(VipType type) const;

    /// Starts a bought membership. Days still owed are paid first. False, with nothing changed, when the purchase
    /// reward could not be paid whole, so that the store keeps the purchase.
    bool TryHandleVipPurchase(VipType type);
    /// Whether buying the tier now would go through: a tier whose purchase reward, if it has one, can be paid whole.
    bool CanHandleVipPurchase(VipType type) const;
    bool TryClaimPurchaseReward(VipType type);
    /// The tier's purchase reward, made afresh; null when there is no claimer or it could not be paid whole.
    Ref<IRewardInstance> TryMakePurchaseReward(VipType type) const;
    /// Pays every owed day in one claim, all or nothing.
    bool TryClaimDailyReward(VipType type);

    Ref<ARewardGenerator> GetDailyRewardGenerator(VipType type) const;
    Ref<ARewardGenerator> GetPurchaseRewardGenerator(VipType type) const;

    /// The membership window was opened: with no membership running, the reminder keeps quiet for a while.
    void RegisterVipWindowOpened();
    /// The purchasing, timer and currency services, beside the base's.
    void PopulateDependencies(TypeSet& dependencies) const override;

    // Each carries its tier.
    Signal<VipType> ClaimAvailableSignal;
    Signal<VipType> VipPurchasedSignal;
    Signal<VipType> VipChangedSignal;
    Signal<VipType> VipExpiredSignal;

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void OnDestroy() override;
    void OnFrameUpdate() override;
    /// The content must let the global reward claimer claim memberships, or nothing that sells one could pay it.
    void CheckGlobalClaimer(ContentCheck& check) const;

    void OnActiveTimerStateChanged(VipType type, TimerState state);
    void OnClaimTimerStateChanged(VipType type, TimerState state);
    /// The active timer runs exactly while the tier is active, and ends when it does.
    bool TimerFollowsPurchase(VipType type) const;
    bool TimersFollowPurchases() const;
    /// Brings each active timer to what the purchase says, also when the saves come from another device's copy, which
    /// saw a purchase that this device's timers did not.
    void UpdateExpirationTimeData();
    void UpdateSpecificModifiers();
    void UpdateClaimNotification();
    void UpdateReminderNotification();

    Ref<VipConfig> _VipConfig;
    Ref<GlobalNotificationHolder> _VipDailyRewardClaimNotification;
    Ref<GlobalNotificationHolder> _VipReminderNotification;
    Ref<VipDataVariable> _VipData;
    Ref<IClaimMetaData> _DailyRewardClaimMetaData;  ///< How a daily gift is shown; a fly-in without one.
    /// The global reward claimer's template, which only the content check reads.
    Weak<GlobalRewardClaimer> _GlobalRewardClaimer;

    Ref<TimerHandler> _basicActiveTimerHandler;
    Ref<TimerHandler> _premiumActiveTimerHandler;
    Ref<TimerHandler> _basicClaimTimerHandler;
    Ref<TimerHandler> _premiumClaimTimerHandler;
    Ref<TimerHandler> _reminderTimerHandler;
};

}  // namespace Entities
