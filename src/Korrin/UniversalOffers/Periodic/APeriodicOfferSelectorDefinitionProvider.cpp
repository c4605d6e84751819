/*
 * Sells a ladder of limited offers that refills by period. Purchases are counted per offer in a
 * cache reached through OfferGlobalData, and the current step is worked out from those counts at
 * each query, not stored. Initialize hooks up the two signals that drive it: a purchase of one of
 * its offers raises the counts, and the expiry of the timer clears them through ResetCounter. Both
 * paths end by dispatching a state change. In cyclical mode ResetCounter starts the next timer; in
 * cooldown mode a purchase does. No timer starts until Initialize has found the timer service.
 */
#include "Korrin/UniversalOffers/Periodic/APeriodicOfferSelectorDefinitionProvider.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"
#include "Korrin/UniversalOffers/OfferManager.h"

namespace Korrin {

REFLECT(ABasePeriodicOfferVariant<>, AOfferVariant<>) {
    FIELD(_PricingData).Json("Pricing");
    FIELD(_UsageCountLimit)
        .Json("UseCount")
        .Alias("_UseCount")
        .With(Tooltip("May be disabled if the offer has infinite usages."));
}

// The timer handler and the two managers are not reflected: they are runtime state that Initialize
// sets.
REFLECT(APeriodicOfferSelectorDefinitionProvider<>, APresetOfferDefinitionProvider<>) {
    FIELD(_Duration).Json("Duration");
    FIELD(_UseCyclicalExpiration);
    FIELD(_CyclesStartDate).Json("start_date");
    FIELD(_UseInfiniteOffers)
        .Json("UseInfiniteOffers")
        .With(Tooltip("If true, the last offer in the variants list will be offered infinitely."));
}

namespace {

// Looked up anew at each use, because the global data may not exist yet. Callers must handle null.
Weak<IPeriodicOfferCache> Cache() {
    return OfferGlobalData::HasInstance() ? OfferGlobalData::Instance()->PeriodicOfferCache() : nullptr;
}

}  // namespace

// Never negative. A limit of 3 with 1 purchase leaves 2, and with 5 purchases leaves 0 rather than
// -2. A Variable price ignores the purchase count: what is left is the variable's value, or 0 when
// no variable is set.
int ABasePeriodicOfferVariant<>::GetRemainingUsagesCount(int currentPurchaseCount) const {
    if (_PricingData.GetPricingType() == PricingType::Variable) {
        const Ref<AVariable<int>>& variable = _PricingData.Variable();
        return variable ? std::max(variable->GetValue(), 0) : 0;
    }
    return std::max(_UsageCountLimit - currentPurchaseCount, 0);
}

template <class Visit>
bool APeriodicOfferSelectorDefinitionProvider<>::AnyStep(Visit visit) const {
    // A variant that is not a step answers false, so it is passed over and the walk goes on. The
    // result is true only when `visit` stopped the walk.
    return AnyVariant<ABaseOfferVariant<>>([&](const ABaseOfferVariant<>& variant) {
        const auto* step = dynamic_cast<const IBasePeriodicOfferVariant<>*>(&variant);
        return step && visit(variant, *step, GetVariantPurchaseCount(variant.OfferID()));
    });
}

int APeriodicOfferSelectorDefinitionProvider<>::GetVariantPurchaseCount(const std::string& variantOfferID) const {
    const Weak<IPeriodicOfferCache> cache = Cache();
    // Without a cache each step looks unbought, so its authored limit is still whole.
    return cache ? cache->GetOfferPurchasedCount(variantOfferID) : 0;
}

int APeriodicOfferSelectorDefinitionProvider<>::TotalUsagesCountLimit() const {
    // Limits are authored and may be huge; the sum saturates instead of wrapping.
    int64_t total = 0;
    AnyStep([&](const ABaseOfferVariant<>&, const IBasePeriodicOfferVariant<>& step, int) {
        // The addition is done in 64 bits and clamped at each step: 2147483000 + 1000 gives
        // INT_MAX, 2147483647.
        total = std::min<int64_t>(total + step.UsageCountLimit(), INT_MAX);
        // False keeps AnyStep going, so that each step is added.
        return false;
    });
    return static_cast<int>(total);
}

// Sums what each step has left, not total limit minus total purchases, so an overbought step
// cannot eat into another. Limits 2 and 3 with counts 4 and 1 leave 0 + 2 = 2.
int APeriodicOfferSelectorDefinitionProvider<>::RemainingUsagesCountLimit() const {
    int64_t remaining = 0;
    AnyStep([&](const ABaseOfferVariant<>&, const IBasePeriodicOfferVariant<>& step, int purchases) {
        remaining = std::min<int64_t>(remaining + step.GetRemainingUsagesCount(purchases), INT_MAX);
        return false;
    });
    return static_cast<int>(remaining);
}

// The first step with something left wins. With limits 1 and 3 and counts 1 and 1, the first has 0
// left and the second 2, so the second is current. The pointer refers to a variant in this
// provider's list, and the caller does not own it.
const ABaseOfferVariant<>* APeriodicOfferSelectorDefinitionProvider<>::TryGetCurrentVariant() const {
    const ABaseOfferVariant<>* current = nullptr;
    AnyStep([&](const ABaseOfferVariant<>& variant, const IBasePeriodicOfferVariant<>& step, int purchases) {
        if (step.GetRemainingUsagesCount(purchases) < 1) return false;
        current = &variant;
        return true;
    });
    // Reached only when no step has anything left. The last entry is taken as it stands, without
    // the check that it is a step.
    if (!current && _UseInfiniteOffers && !Variants().empty()) current = Variants().back().Get();
    return current;
}

// Must choose the step by the same rule as TryGetCurrentVariant, or the displayed counts would
// belong to another offer. A step with limit 3 bought once gives 1, 2 and 3.
std::optional<PeriodicOfferUsages> APeriodicOfferSelectorDefinitionProvider<>::TryGetCurrentVariantUsages() const {
    std::optional<PeriodicOfferUsages> usages;
    AnyStep([&](const ABaseOfferVariant<>&, const IBasePeriodicOfferVariant<>& step, int purchases) {
        const int remaining = step.GetRemainingUsagesCount(purchases);
        if (remaining < 1) return false;
        usages = PeriodicOfferUsages{purchases, remaining, step.UsageCountLimit()};
        return true;
    });
    if (!usages && _UseInfiniteOffers && !Variants().empty()) {
        const Ref<ABaseOfferVariant<>>& last = Variants().back();
        // INT_MAX stands for "no limit" in both the remaining and the total count; the purchase
        // count stays real.
        usages = PeriodicOfferUsages{last ? GetVariantPurchaseCount(last->OfferID()) : 0, INT_MAX, INT_MAX};
    }
    return usages;
}

bool APeriodicOfferSelectorDefinitionProvider<>::ContainsProduct(const std::string& productID) const {
    // Content checks ask too, before any save is open: the question needs no purchase count.
    return AnyVariant<ABaseOfferVariant<>>([&](const ABaseOfferVariant<>& variant) {
        const auto* step = dynamic_cast<const IBasePeriodicOfferVariant<>*>(&variant);
        return step && step->GetPricingData().IsProduct(productID);
    });
}

Ref<IBaseOffer> APeriodicOfferSelectorDefinitionProvider<>::TryGetOfferByProductID(const std::string& productID,
                                                                                   const OfferFilter& filter) const {
    Ref<IBaseOffer> found;
    AnyVariant<ABaseOfferVariant<>>([&](const ABaseOfferVariant<>& variant) {
        const auto* step = dynamic_cast<const IBasePeriodicOfferVariant<>*>(&variant);
        const Ref<IBaseOffer>& offer = variant.GetBaseOffer();
        // Searches the whole ladder, not just the current step. A step whose offer is missing or
        // fails the filter does not end the search, so a later step with the same product can
        // still be found.
        if (!step || !offer || !step->GetPricingData().IsProduct(productID) || !Passes(filter, *offer)) return false;
        found = offer;
        return true;
    });
    return found;
}

Ref<IBaseOffer> APeriodicOfferSelectorDefinitionProvider<>::GetCurrentBaseOffer() const {
    const ABaseOfferVariant<>* current = TryGetCurrentVariant();
    return current ? current->GetBaseOffer() : GetUnavailableBaseOfferTemplate();
}

void APeriodicOfferSelectorDefinitionProvider<>::Initialize(OfferManager* manager) {
    APresetOfferDefinitionProvider<>::Initialize(manager);
    if (AGame::HasInstance() && AGame::IsServiceRegistered<ITimerManager>()) {
        // Must be set before ResetCounter below, since RestartTimer does nothing without it.
        _timerManager = AGame::TryGetService<ITimerManager>();
        // A repeated Initialize drops the earlier handler before making its own.
        if (_expirationTimer) _expirationTimer->Dispose();
        _expirationTimer = New<TimerHandler>(ExpirationTimerID());
        _expirationTimer->Enable();
        // No running timer means that no period is in progress, so the counts start from zero. A
        // running one keeps its counts.
        if (!_expirationTimer->IsRunning()) ResetCounter();
        // After that reset, so that its own timer changes do not call back.
        _expirationTimer->SignalOnTimerStateChange.AddListener(
            this, &APeriodicOfferSelectorDefinitionProvider<>::OnTimerState);
    }
    _offerManager = manager;
    if (manager)
        manager->OfferPurchased.AddListener(this, &APeriodicOfferSelectorDefinitionProvider<>::OnOfferPurchase);
}

void APeriodicOfferSelectorDefinitionProvider<>::Disable() {
    APresetOfferDefinitionProvider<>::Disable();
    if (_offerManager)
        _offerManager->OfferPurchased.RemoveListener(this,
                                                     &APeriodicOfferSelectorDefinitionProvider<>::OnOfferPurchase);
    _offerManager = nullptr;
}

// Clears the counts at once, without waiting for the period to end.
void APeriodicOfferSelectorDefinitionProvider<>::Reset() {
    APresetOfferDefinitionProvider<>::Reset();
    ResetCounter();
}

void APeriodicOfferSelectorDefinitionProvider<>::PlayModeEnded() {
    APresetOfferDefinitionProvider<>::PlayModeEnded();
    if (_expirationTimer) _expirationTimer->Dispose();
    _expirationTimer = nullptr;
}

void APeriodicOfferSelectorDefinitionProvider<>::ResetCounter() {
    // In cooldown mode no timer is started here: the next purchase starts it.
    if (_UseCyclicalExpiration) RestartTimer();
    SetCurrentPurchaseCount(0);
    const Weak<IPeriodicOfferCache> cache = Cache();
    for (const Ref<ABaseOfferVariant<>>& variant : Variants()) {
        if (!variant) continue;
        if (cache) cache->SetOfferPurchasedCount(variant->OfferID(), 0, DirtyFlag::OnEndOfFrame);
        variant->Reset();
    }
    // Dispatched last, so that listeners who ask for the current step see the cleared counts.
    DispatchStateChanged();
}

void APeriodicOfferSelectorDefinitionProvider<>::OnOfferPurchase(const Ref<IBaseOffer>& offer,
                                                                 const Ref<PurchaseContext>&) {
    // The manager's signal may carry an offer of another provider; counting it would use up this
    // ladder.
    if (!offer || !APresetOfferDefinitionProvider<>::ContainsOffer(offer->OfferID())) return;
    // Two counts go up: this one spans all steps, while the cache keeps one per offer ID, from
    // which the current step is chosen.
    SetCurrentPurchaseCount(CurrentPurchaseCount() + 1);
    if (const Weak<IPeriodicOfferCache> cache = Cache())
        cache->RegisterOfferPurchased(offer->OfferID(), DirtyFlag::OnEndOfFrame);
    // A purchase does not move the end of a cycle. A cooldown does start over: with a Duration of
    // 24 hours, purchases at 10:00 and 15:00 put the refill at 15:00 the next day.
    if (!_UseCyclicalExpiration) RestartTimer();
    DispatchStateChanged();
}

void APeriodicOfferSelectorDefinitionProvider<>::RestartTimer() {
    if (!_timerManager) return;
    if (_Duration <= TimeSpan()) {
        // A period of no length would expire, reset and restart for ever.
        Debug::LogErrorFormat("[{}] '{}' has no period; its counts never reset", ShortTypeName(typeid(*this)),
                              OfferID());
        return;
    }
    const DateTime now = TimerUtils::Now();
    if (_UseCyclicalExpiration) {
        // Subtracting now turns the end of the cycle into a length. With daily cycles that start
        // at midnight, a restart at 18:00 gives 6 hours, so a late restart does not shift later
        // cycles.
        const TimeSpan untilCycleEnd =
            TimerUtils::GetNextCycleExpiration(now, _Duration, DateTime(_CyclesStartDate)) - now;
        _timerManager->ExpireActiveTimer(ExpirationTimerID(), true, true);
        _timerManager->CreateTimer(ExpirationTimerID(), untilCycleEnd);
    } else {
        // Creating the timer restarts a running one. Expiring it first would reach the timer listener, whose reset
        // would clear the purchase that this cooldown follows, so no limit would ever bind.
        _timerManager->CreateTimer(ExpirationTimerID(), _Duration);
    }
}

void APeriodicOfferSelectorDefinitionProvider<>::OnTimerState(TimerState state) {
    // In cyclical mode this reset also starts the next timer, so one period follows another
    // without a purchase.
    if (state == TimerState::Expired) ResetCounter();
}

}  // namespace Korrin
