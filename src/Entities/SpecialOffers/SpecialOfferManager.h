#pragma once

#include <string>
#include <vector>

#include "Entities/SpecialOffers/SpecialOfferDefinitions.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"

namespace Korrin {
class OfferManager;
}

namespace Entities {

/// Pushes time-limited offers after games. Each bundle offers one of its packs at a time, in turn after the one shown
/// last; a pack is active for its duration once the popup has shown it, and the bundle then rests. An offer that
/// unlocks and was never shown jumps the turn. The queue and the active lists are not saved: the running
/// "duration_" timers bring the active offers back at each load.
class SpecialOfferManager final : public ALoadableServiceManager<SpecialOfferManager> {
    REFLECTED(SpecialOfferManager);

public:
    static constexpr const char* DURATION_TIMER_ID = "duration_";
    static constexpr const char* COOLDOWN_TIMER_ID = "cooldown_";

    bool IsRedadOfferActive(const Economy::SpecialOfferDefinition& offer) const;
    /// The active offers of every bundle, bundle by bundle.
    std::vector<Ref<Economy::SpecialOfferDefinition>> GetActiveOffers() const;
    /// The same with the id that each is timed under.
    std::vector<SpecialOfferEntry> GetActiveEntries() const;
    /// The timer that counts the offer down: that of the first active entry that shows it, else its own.
    std::string DurationTimerID(const Economy::SpecialOfferDefinition& offer) const;

    /// Records the display of a queued entry, makes it active and times it.
    void RedadOfferDisplayed(const SpecialOfferEntry& entry);
    /// The entries waiting for the popup, oldest first.
    const std::vector<SpecialOfferEntry>& QueuedRedadOffers() const { return _queuedRedadOffers; }
    void SetQueuedRedadOffers(std::vector<SpecialOfferEntry> queue) { _queuedRedadOffers = std::move(queue); }
    /// The first queued entry that may still be shown; those that may not are dropped on the way. None when empty.
    std::optional<SpecialOfferEntry> TakeNextDisplayable();

    /// Queues the next offer of every bundle that is not resting and has none queued.
    void UpdateActiveOffers();
    /// Every purchase through the offer service: a bought active offer ends, and its bundle rests.
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    /// An active offer whose time ran out ends, and its bundle rests.
    void RefreshTimerSignal(TimerRefreshEvent refresh, ITimerInfo* timer);
    /// An unlock requirement changed: forces never-shown offers into the queue.
    void OnStateChanged();

    const std::vector<Ref<SpecialOffersBundleDefinition>>& Bundles() const { return _SpecialOffers; }

    /// An offer has just become active.
    Signal<const Ref<Economy::SpecialOfferDefinition>&> SignalNewOfferActive;
    /// The time of an offer has just run out.
    Signal<> SignalOfferEnded;

    /// Completes at once.
    Task<> LoadRoutine(ProgressCallback progress) override;
    /// The local timer service and the offer service, beside the base's.
    void PopulateDependencies(TypeSet& dependencies) const override;

protected:
    void OnDestroy() override;

private:
    bool IsQueued(const std::string& id) const;
    bool IsQueued(const SpecialOfferEntry& entry) const;
    void StartCooldown(const SpecialOffersBundleDefinition& bundle);
    /// Whether the popup may still show the offer: it is on sale and the player does not own it.
    static bool IsDisplayable(const Economy::SpecialOfferDefinition& offer);
    /// The bundle's offer, or its default offer, whose offer id is that.
    static Ref<Economy::SpecialOfferDefinition> FindOffer(const SpecialOffersBundleDefinition& bundle,
                                                          const std::string& offerID);

    std::vector<Ref<SpecialOffersBundleDefinition>> _SpecialOffers;
    UTimeSpan _MinimalPostOfferCooldown = TimeSpan::FromSeconds(10);

    std::vector<SpecialOfferEntry> _queuedRedadOffers;
    std::vector<Ref<IRequirement>> _listenedRequirements;
    Weak<ITimerManager> _timerManager;
    Weak<OfferManager> _offerManager;
};

}  // namespace Entities
