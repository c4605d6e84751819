/*
 * Decides which special offer comes next and ties the shown ones to their timers. Offers enter one
 * queue in two ways: the rotation picks one for a bundle that is not resting, and a changed
 * requirement adds offers that have unlocked. TakeNextDisplayable hands out the front of that
 * queue, and RedadOfferDisplayed then records it, makes it active and starts its timer. Purchase
 * or expiry ends its turn and starts the bundle's rest. LoadRoutine has to run first, as it
 * fetches the services and connects the listeners.
 */
#include "Entities/SpecialOffers/SpecialOfferManager.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/UniversalOffers/OfferManager.h"

namespace Entities {

REFLECT(SpecialOfferManager, ALoadableServiceManager<>) {
    FIELD(_SpecialOffers);
    FIELD(_MinimalPostOfferCooldown);
}

using Economy::SpecialOfferDefinition;

namespace {

// Compares the offer itself and ignores the entry's id, so a default offer is found whichever pack
// it stands in for.
bool Holds(const std::vector<SpecialOfferEntry>& entries, const SpecialOfferDefinition& offer) {
    return std::ranges::any_of(entries, [&](const SpecialOfferEntry& entry) { return entry.Offer.Get() == &offer; });
}

}  // namespace

Task<> SpecialOfferManager::LoadRoutine(ProgressCallback) {
    _queuedRedadOffers.clear();
    _timerManager = AGame::Service<ITimerManager>();
    _timerManager->OnRefreshSignal.AddListener(this, &SpecialOfferManager::RefreshTimerSignal);
    _offerManager = AGame::Service<OfferManager>();
    _offerManager->OfferPurchased.AddListener(this, &SpecialOfferManager::OnOfferPurchased);

    for (const Ref<SpecialOffersBundleDefinition>& bundle : _SpecialOffers) {
        if (!bundle) continue;
        // The list lives on the bundle, not on this manager, so entries from an earlier load have
        // to go before the timers refill it.
        bundle->ActiveRedadOffers().clear();
        for (const Ref<SpecialOfferDefinition>& offer : bundle->SpecialOfferDefinitions()) {
            if (!offer) continue;
            const Ref<IRequirement>& unlock = offer->UnlockRequirement();
            // Offers may share a requirement, which is listened to once. One that is already met
            // needs no listener, as its unlocking is past.
            if (unlock && !unlock->Evaluate() && std::ranges::count(_listenedRequirements, unlock) == 0) {
                unlock->StartListening({this, &SpecialOfferManager::OnStateChanged});
                _listenedRequirements.push_back(unlock);
            }
            const std::string timerID = DURATION_TIMER_ID + offer->OfferID();
            if (!_timerManager->IsTimerActive(timerID)) continue;
            // The timer names the offer that was shown, which for an owned pack is the bundle's default offer.
            const Ref<ITimerInfo> timer = _timerManager->GetActiveTimerInfo(timerID);
            Ref<SpecialOfferDefinition> shown = timer && timer->Param() ? FindOffer(*bundle, *timer->Param()) : nullptr;
            if (!shown) shown = offer;
            // The entry keeps the id of the listed offer, even when the default offer is shown,
            // because the timer is named after that id.
            const SpecialOfferEntry entry{offer->OfferID(), shown};
            if (std::ranges::count(bundle->ActiveRedadOffers(), entry) == 0)
                bundle->ActiveRedadOffers().push_back(entry);
        }
    }
    UpdateActiveOffers();
    co_return;
}

void SpecialOfferManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<ITimerManager, OfferManager>();
}

void SpecialOfferManager::OnDestroy() {
    if (const Weak<OfferManager> offers = AGame::HasInstance() ? AGame::TryGetService<OfferManager>() : nullptr)
        offers->OfferPurchased.RemoveListener(this, &SpecialOfferManager::OnOfferPurchased);
    if (_timerManager) _timerManager->OnRefreshSignal.RemoveListener(this, &SpecialOfferManager::RefreshTimerSignal);
    // The member list is emptied before the first StopListening, so the loop runs over a list that
    // nothing else can reach.
    for (const Ref<IRequirement>& requirement : std::exchange(_listenedRequirements, {}))
        requirement->StopListening({this, &SpecialOfferManager::OnStateChanged});
    ALoadableServiceManager::OnDestroy();
}

bool SpecialOfferManager::IsRedadOfferActive(const SpecialOfferDefinition& offer) const {
    return std::ranges::any_of(_SpecialOffers, [&](const Ref<SpecialOffersBundleDefinition>& bundle) {
        return bundle && Holds(bundle->ActiveRedadOffers(), offer);
    });
}

std::vector<Ref<SpecialOfferDefinition>> SpecialOfferManager::GetActiveOffers() const {
    std::vector<Ref<SpecialOfferDefinition>> offers;
    for (const SpecialOfferEntry& entry : GetActiveEntries()) offers.push_back(entry.Offer);
    return offers;
}

std::vector<SpecialOfferEntry> SpecialOfferManager::GetActiveEntries() const {
    std::vector<SpecialOfferEntry> entries;
    for (const Ref<SpecialOffersBundleDefinition>& bundle : _SpecialOffers) {
        if (bundle) std::ranges::copy(bundle->ActiveRedadOffers(), std::back_inserter(entries));
    }
    return entries;
}

// An active default offer that stands in for pack "a" is timed under "a", not under its own id. An
// offer that is not active falls back to its own id.
std::string SpecialOfferManager::DurationTimerID(const SpecialOfferDefinition& offer) const {
    for (const SpecialOfferEntry& entry : GetActiveEntries()) {
        if (entry.Offer.Get() == &offer) return DURATION_TIMER_ID + entry.ID;
    }
    return DURATION_TIMER_ID + offer.OfferID();
}

void SpecialOfferManager::UpdateActiveOffers() {
    if (!_timerManager) return;
    for (const Ref<SpecialOffersBundleDefinition>& bundle : _SpecialOffers) {
        if (!bundle || _timerManager->IsTimerRunning(COOLDOWN_TIMER_ID + bundle->UniqueID())) continue;
        const auto& offers = bundle->SpecialOfferDefinitions();
        // A bundle has at most one offer queued by the rotation.
        if (std::ranges::any_of(
                offers, [&](const Ref<SpecialOfferDefinition>& offer) { return offer && IsQueued(offer->OfferID()); }))
            continue;
        const DisplayedOffersData& record = bundle->DisplayedOffers();
        const auto last = std::ranges::find_if(offers, [&](const Ref<SpecialOfferDefinition>& offer) {
            return offer && offer->OfferID() == record.LastDisplayedOffer();
        });
        // The one after the last shown comes first. A fresh record starts at the second, as the first counts as shown.
        const size_t start = last == offers.end() ? 0 : static_cast<size_t>(last - offers.begin());
        // With three offers and the second shown last, start is 1 and the order tried is index 2,
        // 0, 1. The last shown offer is thus tried again after the others, which lets a bundle of
        // one repeat. An empty bundle never enters the loop, so there is no division by zero.
        for (size_t step = 1; step <= offers.size(); ++step) {
            const Ref<SpecialOfferDefinition>& offer = offers[(start + step) % offers.size()];
            if (!offer || !offer->IsAvailable() || !offer->IsUnlocked() || offer->IsPackOwned()) continue;
            // With a limit of 2, counts 0 and 1 pass and 2 is skipped. A negative limit bypasses
            // the count.
            if (offer->OfferDisplayCount() >= 0 &&
                record.GetOfferDisplayedCount(offer->OfferID()) >= offer->OfferDisplayCount())
                continue;
            _queuedRedadOffers.push_back({offer->OfferID(), offer});
            break;
        }
    }
}

// One change rescans all bundles, since the callback does not say which requirement changed.
// Unlike the rotation, this path looks at neither the bundle's rest nor the display limit, and it
// can queue several offers of one bundle.
void SpecialOfferManager::OnStateChanged() {
    for (const Ref<SpecialOffersBundleDefinition>& bundle : _SpecialOffers) {
        if (!bundle) continue;
        const std::vector<std::string>& displayed = bundle->DisplayedOffers().DisplayedOfferIds();
        for (const Ref<SpecialOfferDefinition>& offer : bundle->SpecialOfferDefinitions()) {
            if (!offer || !offer->IsAvailable()) continue;
            const SpecialOfferEntry entry{offer->OfferID(), offer};
            if (IsQueued(entry) || Holds(bundle->ActiveRedadOffers(), *offer)) continue;
            // An offer without a requirement has no moment of unlocking, so it is left to the
            // rotation.
            if (!offer->UnlockRequirement() || !offer->UnlockRequirement()->Evaluate()) continue;
            // An id in the display record has had its showing, so a later change of the
            // requirement does not force it again.
            if (std::ranges::count(displayed, entry.ID) > 0 || !offer->ForceDisplaysOnUnlock()) continue;
            if (!offer->IsPackOwned()) {
                _queuedRedadOffers.push_back(entry);
                continue;
            }
            // An owned pack is offered as the bundle's default offer, once at a time.
            const Ref<SpecialOfferDefinition>& fallback = bundle->DefaultOfferForPurchasedPacks();
            if (!fallback || Holds(_queuedRedadOffers, *fallback) || Holds(bundle->ActiveRedadOffers(), *fallback))
                continue;
            // The pack's id goes with the default offer, so the display is recorded and timed as
            // the pack's turn.
            _queuedRedadOffers.push_back({entry.ID, fallback});
        }
    }
}

void SpecialOfferManager::RedadOfferDisplayed(const SpecialOfferEntry& entry) {
    if (!entry.Offer) return;
    for (const Ref<SpecialOffersBundleDefinition>& bundle : _SpecialOffers) {
        if (!bundle ||
            !std::ranges::any_of(bundle->SpecialOfferDefinitions(), [&](const Ref<SpecialOfferDefinition>& offer) {
                // Matched by the entry's id, not by its offer, because a default offer need not be
                // in the bundle's list.
                return offer && offer->OfferID() == entry.ID;
            }))
            continue;
        DisplayedOffersData& record = bundle->DisplayedOffers();
        std::vector<std::string> ids = record.DisplayedOfferIds();
        ids.push_back(entry.ID);
        record.SetDisplayedOfferIds(std::move(ids));
        record.SetLastDisplayedOffer(entry.ID);
        record.OfferDisplayed(entry.ID);
        // One id has one timer, so it stands for one active offer.
        std::vector<SpecialOfferEntry>& active = bundle->ActiveRedadOffers();
        const auto same = std::ranges::find(active, entry.ID, &SpecialOfferEntry::ID);
        if (same == active.end()) {
            active.push_back(entry);
        } else {
            same->Offer = entry.Offer;
        }
    }
    // The timer is named after the entry's id and carries the id of the offer really shown.
    // LoadRoutine reads that parameter to restore a default offer in place of the pack.
    if (_timerManager)
        _timerManager->CreateTimer(DURATION_TIMER_ID + entry.ID, entry.Offer->OfferDuration(), entry.Offer->OfferID());
    // The entry is read again after this erase, so callers must pass a copy such as
    // TakeNextDisplayable returns, not a reference into the queue.
    if (const auto queued = std::ranges::find(_queuedRedadOffers, entry); queued != _queuedRedadOffers.end())
        _queuedRedadOffers.erase(queued);
    SignalNewOfferActive.Dispatch(entry.Offer);
}

// The returned entry stays at the front until RedadOfferDisplayed removes it, so asking twice
// without showing it gives the same offer while it remains displayable. Entries that fail the
// check are dropped.
std::optional<SpecialOfferEntry> SpecialOfferManager::TakeNextDisplayable() {
    while (!_queuedRedadOffers.empty()) {
        SpecialOfferEntry next = _queuedRedadOffers.front();
        if (next.Offer && IsDisplayable(*next.Offer)) return next;
        // Bought or owned since it was queued: showing it would sell nothing.
        _queuedRedadOffers.erase(_queuedRedadOffers.begin());
    }
    return std::nullopt;
}

void SpecialOfferManager::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>&) {
    if (!offer) return;
    const std::string id = offer->OfferID();
    for (const Ref<SpecialOffersBundleDefinition>& bundle : _SpecialOffers) {
        if (!bundle) continue;
        std::vector<SpecialOfferEntry>& active = bundle->ActiveRedadOffers();
        // Walking backwards keeps the indices still to be visited valid after an erase.
        for (size_t i = active.size(); i-- > 0;) {
            if (!active[i].Offer || active[i].Offer->OfferID() != id) continue;
            // The purchase names the offer sold, but the timer bears the entry's id, which differs
            // for a default offer. It is built before the erase, while the entry still exists.
            const std::string timerID = DURATION_TIMER_ID + active[i].ID;
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
            if (_timerManager) _timerManager->RemoveTimer(timerID);
            StartCooldown(*bundle);
        }
    }
    // The rests have started by now, so the rotation passes over the bundles whose offer was just
    // bought.
    UpdateActiveOffers();
}

void SpecialOfferManager::RefreshTimerSignal(TimerRefreshEvent refresh, ITimerInfo* timer) {
    if (refresh != TimerRefreshEvent::Expired || !timer) return;
    const std::string& expired = timer->ID();
    bool matched = false;
    for (const Ref<SpecialOffersBundleDefinition>& bundle : _SpecialOffers) {
        if (!bundle) continue;
        const auto timedBy = [&](const std::string& id) { return DURATION_TIMER_ID + id == expired; };
        // An offer that ran out while the game was closed was never made active again, and still ends its turn.
        const bool ended =
            std::erase_if(bundle->ActiveRedadOffers(),
                          [&](const SpecialOfferEntry& entry) { return timedBy(entry.ID); }) > 0 ||
            std::ranges::any_of(bundle->SpecialOfferDefinitions(), [&](const Ref<SpecialOfferDefinition>& offer) {
                return offer && timedBy(offer->OfferID());
            });
        if (!ended) continue;
        matched = true;
        StartCooldown(*bundle);
    }
    // A timer that belongs to no offer of these bundles is left in place and causes no signal.
    if (!matched) return;
    if (_timerManager) _timerManager->RemoveTimer(expired);
    UpdateActiveOffers();
    // Sent last, so listeners find the active lists and the queue already updated.
    SignalOfferEnded.Dispatch();
}

bool SpecialOfferManager::IsQueued(const std::string& id) const {
    return std::ranges::count(_queuedRedadOffers, id, &SpecialOfferEntry::ID) > 0;
}

// Both parts must match: pack "a" queued as the default offer does not equal "a" with its own
// offer, though the check by id finds it.
bool SpecialOfferManager::IsQueued(const SpecialOfferEntry& entry) const {
    return std::ranges::count(_queuedRedadOffers, entry) > 0;
}

void SpecialOfferManager::StartCooldown(const SpecialOffersBundleDefinition& bundle) {
    // The longer rest wins: a bundle's 1 hour against a minimum of 3 gives 3, and 5 against 3
    // gives 5.
    if (_timerManager)
        _timerManager->CreateTimer(COOLDOWN_TIMER_ID + bundle.UniqueID(),
                                   std::max<TimeSpan>(bundle.PostOfferCooldown(), _MinimalPostOfferCooldown));
}

// The unlock requirement is not asked again, so a queued offer stays displayable even if that
// requirement no longer holds.
bool SpecialOfferManager::IsDisplayable(const SpecialOfferDefinition& offer) {
    return offer.IsAvailable() && !offer.IsPackOwned();
}

// The bundle's own list is searched before its default offer, so a listed offer wins if both have
// the id. An unknown id gives null.
Ref<SpecialOfferDefinition> SpecialOfferManager::FindOffer(const SpecialOffersBundleDefinition& bundle,
                                                           const std::string& offerID) {
    for (const Ref<SpecialOfferDefinition>& offer : bundle.SpecialOfferDefinitions()) {
        if (offer && offer->OfferID() == offerID) return offer;
    }
    const Ref<SpecialOfferDefinition>& fallback = bundle.DefaultOfferForPurchasedPacks();
    return fallback && fallback->OfferID() == offerID ? fallback : nullptr;
}

}  // namespace Entities
