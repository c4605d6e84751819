/*
 * Ties the purchases known to the offer service to the saved progress of each track, and pays the
 * chests that are due. Loading first brings the saved bought flags up to date, then starts the
 * midnight timer, subscribes to both services and sets the badges. After that, a changed purchase
 * or an expired day timer raises a signal for the views and refreshes the badges. Claims come in
 * through ClaimDay, or through ClaimFirstAvailable, which picks a day and hands it to ClaimDay.
 */
#include "Entities/Economy/Tracks/TrackOfferManager.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Rewards/Chests/ChestRewardInstance.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/RewardsAnalytics.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

REFLECT_STRUCT(TrackOfferContext) {
    // Optional: UpdateBadge skips a track without a holder.
    FIELD(_PurchaseClaimAvailableNotificationHolder);
    FIELD(_PurchaseRewardsDefinition).Required();
}

REFLECT(TrackOfferManager, ALoadableServiceManager<>) {
    FIELD(_TrackOfferContext);
}

REFLECT(FirstOfferAnalyticsModule, AAnalyticsModule) {}

Task<> TrackOfferManager::LoadRoutine(ProgressCallback) {
    _offers = dynamic_cast<LocalOfferManager*>(AGame::Service<OfferManager>().Get());
    // With any other kind of offer service the manager stays idle: no timer is started and nothing
    // is subscribed.
    if (!_offers) return {};
    _timers = AGame::Service<ITimerManager>();

    for (const TrackOfferContext& context : _TrackOfferContext) {
        const TrackOfferRewardsDefinition* definition = context.PurchaseRewardsDefinition().Get();
        if (!definition) continue;
        // A track without days can be bought but never pays; it shows no days, and says so here once.
        if (definition->ChestCount() == 0)
            Log::Error("[TrackOfferManager] '{}' has no chests, so it has no days to claim", definition->Key());
        FirstPurchaseOfferData& data = definition->Data();
        if (data.IsPurchased()) continue;
        // Catches a purchase that the offer service knows but the save does not. Its days count
        // from today, so day 0 is due at once and day 1 tomorrow.
        if (_offers->IsOfferPurchased(definition->PurchaseOffer()->OfferID())) {
            data.SetIsPurchased(true);
            data.SetPurchaseDate(TimerUtils::Today());
        } else if (definition->IsAvailable()) {
            // TryOpenTrackOfferTask reads this list to decide whether a track it has shown in an
            // earlier run may pop up again.
            _offerToDisplayOnLoad.push_back(context.PurchaseRewardsDefinition());
        }
    }

    StartNewDayTimer();
    if (_timers) _timers->OnRefreshSignal.AddListener(this, &TrackOfferManager::OnTimerRefresh);
    _offers->OfferPurchased.AddListener(this, &TrackOfferManager::OnOfferPurchased);
    // Comes after the loop above, because the badges depend on the bought flags and dates it may
    // have changed.
    UpdateBadges();
    return {};
}

void TrackOfferManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<ITimerManager, OfferManager>();
}

void TrackOfferManager::OnDestroy() {
    // Either service may be unset here, since LoadRoutine can return before it has fetched them.
    if (_timers) _timers->OnRefreshSignal.RemoveListener(this, &TrackOfferManager::OnTimerRefresh);
    if (_offers) _offers->OfferPurchased.RemoveListener(this, &TrackOfferManager::OnOfferPurchased);
    ALoadableServiceManager::OnDestroy();
}

const TrackOfferContext* TrackOfferManager::Find(const TrackOfferRewardsDefinition& definition) const {
    const auto found = std::ranges::find_if(_TrackOfferContext, [&](const TrackOfferContext& context) {
        // Matches by address, so an equal copy of a definition is not found. The result points
        // into _TrackOfferContext and is good only while that vector stays unchanged.
        return context.PurchaseRewardsDefinition().Get() == &definition;
    });
    return found == _TrackOfferContext.end() ? nullptr : &*found;
}

void TrackOfferManager::StartNewDayTimer() {
    // A minute past midnight, so that the day has surely turned for everyone who asks.
    const DateTime now = TimerUtils::Now();
    // At 23:30 this gives 31 minutes; at 00:00:30 it gives 24 hours and 30 seconds.
    if (_timers) _timers->CreateTimer(NEXT_REWARD_TIMER_ID, TimerUtils::Today().AddDays(1).AddMinutes(1) - now);
}

bool TrackOfferManager::CanClaim(const TrackOfferRewardsDefinition& definition) const {
    if (!Find(definition)) return false;
    const FirstPurchaseOfferData& data = definition.Data();
    // Must come before the dates are asked: an offer never bought still has DateTime::MIN as its
    // date, which would make its days look due.
    if (!data.IsPurchased()) return false;
    // Goes through all days rather than just the latest, so a day missed earlier still counts.
    for (int day = 0; day < definition.ChestCount(); ++day) {
        if (data.CanClaim(day)) return true;
    }
    return false;
}

bool TrackOfferManager::ClaimDay(int dayIndex, const TrackOfferRewardsDefinition& definition) {
    const TrackOfferContext* context = Find(definition);
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!context || !claimer) return false;
    FirstPurchaseOfferData& data = definition.Data();
    const Ref<ChestDefinition> chest = definition.Chest(dayIndex);
    // A day outside the track has a null chest and is refused here, before the date is looked at.
    if (!data.IsPurchased() || !chest || !data.CanClaim(dayIndex)) return false;

    const Ref<ChestRewardInstance> reward = New<ChestRewardInstance>(chest, 1);
    // The day is the player's until its chest has really been paid.
    if (!claimer->TryClaim(*reward, nullptr, true)) return false;
    // Recording the day is what makes a second claim fail, and it must precede UpdateBadge, which
    // reads the claimed list again.
    data.ClaimDay(dayIndex);
    UpdateBadge(*context);
    // The two numbers differ when a player catches up: day 1 of a track bought on the 10th and
    // claimed on the 13th is sent as index 1, day number 3.
    AGame::GlobalEventAggregator().Trigger(
        FirstOfferClaimEvent{definition.PurchaseOffer()->OfferID(), dayIndex, data.DaysSincePurchase(), reward});
    return true;
}

bool TrackOfferManager::ClaimFirstAvailable(const TrackOfferRewardsDefinition& definition) {
    const FirstPurchaseOfferData& data = definition.Data();
    const int days = data.DaysSincePurchase();
    // With days 0 and 2 claimed and three days gone by, this picks day 1. A clock set before the
    // purchase date gives a negative count, and the loop does not run. The bought flag is left for
    // ClaimDay to check.
    for (int day = 0; day < definition.ChestCount() && day <= days; ++day) {
        if (!data.IsDayClaimed(day)) return ClaimDay(day, definition);
    }
    return false;
}

void TrackOfferManager::OfferDisplayed(const TrackOfferRewardsDefinition& definition) {
    std::erase_if(_offerToDisplayOnLoad, [&](const auto& shown) { return shown.Get() == &definition; });
}

void TrackOfferManager::UpdateBadge(const TrackOfferContext& context) const {
    if (context.PurchaseClaimAvailableNotificationHolder() && context.PurchaseRewardsDefinition())
        context.PurchaseClaimAvailableNotificationHolder()->SetOwnNotificationEnabled(
            CanClaim(*context.PurchaseRewardsDefinition()));
}

void TrackOfferManager::UpdateBadges() const {
    for (const TrackOfferContext& context : _TrackOfferContext) UpdateBadge(context);
}

void TrackOfferManager::OnTimerRefresh(TimerRefreshEvent event, ITimerInfo* info) {
    // The signal carries events of other timers too, so both the kind of event and the ID must
    // match.
    if (event != TimerRefreshEvent::Expired || !info || info->ID() != NEXT_REWARD_TIMER_ID) return;
    NewDaySignal.Dispatch();
    // The timer covers one midnight at a time; without this call no further day would be
    // announced.
    StartNewDayTimer();
    UpdateBadges();
}

void TrackOfferManager::OnOfferPurchased(const Ref<IBaseOffer>&, const Ref<PurchaseContext>&) {
    // The arguments are ignored. Each track is compared with the offer service instead, so the
    // flag follows a change in either direction, and tracks whose state is unchanged raise no
    // signal.
    for (const TrackOfferContext& context : _TrackOfferContext) {
        const TrackOfferRewardsDefinition* definition = context.PurchaseRewardsDefinition().Get();
        if (!definition || !_offers) continue;
        const bool bought = _offers->IsOfferPurchased(definition->PurchaseOffer()->OfferID());
        FirstPurchaseOfferData& data = definition->Data();
        if (bought == data.IsPurchased()) continue;
        data.SetPurchaseDate(TimerUtils::Today());
        data.SetIsPurchased(bought);
        // The date and flag must be stored before this, because TrackOfferController redraws from
        // them as it handles the signal.
        OfferPurchasedSignal.Dispatch();
        UpdateBadge(context);
    }
}

void FirstOfferAnalyticsModule::OnClaimed(const FirstOfferClaimEvent& claim) {
    // Note the keys: offer_index carries the claimed day, while the offer itself is named by
    // offer_id.
    RewardsAnalytics::ParamRewards(LogEvent("first_offer_claim")
                                       .Param("offer_id", claim.OfferId)
                                       .Param("offer_index", claim.OfferIndex)
                                       .Param("day_number", claim.DayNumber),
                                   claim.Rewards);
}

}  // namespace Entities
