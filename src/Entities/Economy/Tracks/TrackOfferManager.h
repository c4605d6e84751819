#pragma once

#include "Entities/Economy/Tracks/TrackOfferRewardsDefinition.h"
#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Timer/ITimerManager.h"

namespace Korrin {
class GlobalNotificationHolder;
class IBaseOffer;
class IRewardInstance;
class PurchaseContext;
}  // namespace Korrin

namespace Entities {

class LocalOfferManager;

/// A day of a track offer has been claimed.
struct FirstOfferClaimEvent {
    std::string OfferId;
    int OfferIndex = 0;  ///< The day claimed, from 0.
    int DayNumber = 0;   ///< Whole days since the purchase; more than the day when the player catches up.
    Ref<IRewardInstance> Rewards;
};

/// One track offer and the badge that says a day of it can be claimed.
struct TrackOfferContext {
    REFLECTED_STRUCT(TrackOfferContext);

    /// The variable that holds the definition's purchase and claims.
    const Ref<FirstPurchaseOfferVariable>& PurchaseVariable() const {
        return _PurchaseRewardsDefinition->FirstPurchaseVariable();
    }

    const Ref<GlobalNotificationHolder>& PurchaseClaimAvailableNotificationHolder() const {
        return _PurchaseClaimAvailableNotificationHolder;
    }
    const Ref<TrackOfferRewardsDefinition>& PurchaseRewardsDefinition() const { return _PurchaseRewardsDefinition; }

private:
    Ref<GlobalNotificationHolder> _PurchaseClaimAvailableNotificationHolder;
    Ref<TrackOfferRewardsDefinition> _PurchaseRewardsDefinition;
};

/// Keeps the track offers: which are bought, which days are due, and pays them one chest a day. Time is local, and a
/// new day is announced a minute after midnight.
class TrackOfferManager final : public ALoadableServiceManager<TrackOfferManager> {
    REFLECTED(TrackOfferManager);

public:
    static constexpr const char* NEXT_REWARD_TIMER_ID = "NextRewardTimer";

    /// Bought, and some day of the track is due and unclaimed.
    bool CanClaim(const TrackOfferRewardsDefinition& definition) const;
    /// Pays the day's chest and records the day, only for a bought offer whose day is due and unclaimed, and only once
    /// the claimer has taken all of the chest; false otherwise, with nothing changed.
    bool ClaimDay(int dayIndex, const TrackOfferRewardsDefinition& definition);
    /// The earliest due day that is unclaimed; false when there is none or its claim was refused.
    bool ClaimFirstAvailable(const TrackOfferRewardsDefinition& definition);
    /// The offer has been put before the player in this run.
    void OfferDisplayed(const TrackOfferRewardsDefinition& definition);
    /// Neither bought nor unavailable at start: these may pop up once in this run.
    const std::vector<Ref<TrackOfferRewardsDefinition>>& OfferToDisplayOnLoad() const { return _offerToDisplayOnLoad; }
    const std::vector<TrackOfferContext>& Contexts() const { return _TrackOfferContext; }

    /// A minute after each local midnight.
    Signal<> NewDaySignal;
    /// Some offer's bought state has changed.
    Signal<> OfferPurchasedSignal;

    /// Completes at once: it never waits.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The timer service and the offer service.
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    void OnDestroy() override;

    const TrackOfferContext* Find(const TrackOfferRewardsDefinition& definition) const;
    void StartNewDayTimer();
    void UpdateBadge(const TrackOfferContext& context) const;
    void UpdateBadges() const;
    void OnTimerRefresh(TimerRefreshEvent event, ITimerInfo* info);
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);

    std::vector<TrackOfferContext> _TrackOfferContext;

    std::vector<Ref<TrackOfferRewardsDefinition>> _offerToDisplayOnLoad;
    Weak<LocalOfferManager> _offers;
    Weak<ITimerManager> _timers;
};

/// Reports each claimed day of a track offer.
class FirstOfferAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(FirstOfferAnalyticsModule);

    void RegisterListeners() override { RegisterEventHandler(&FirstOfferAnalyticsModule::OnClaimed); }
    void OnClaimed(const FirstOfferClaimEvent& claim);
};

}  // namespace Entities
