/*
 * Keeps the running offer and, under each offer's id, when it was last shown and bought and how
 * often it was bought or ran out. Registering an event writes to these maps, and the queries only
 * read them, so an id that was never registered gives no time or a count of zero.
 */
#include "Korrin/SpecialOffers/SpecialOffersSO.h"

#include <numeric>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Korrin {

namespace {

std::optional<DateTime> Stamp(const OrderedMap<std::string, DateTime>& stamps, const std::string& id) {
    const DateTime* found = stamps.Find(id);
    return found ? std::optional(*found) : std::nullopt;
}

}  // namespace

REFLECT(SpecialOffersSO, Object) {
    FIELD(_activeRewardPack).Json("actRew");
    FIELD(_boughtSpecialOfferTimeStamps).Json("boughtSpOfTS");
    FIELD(_specialOfferBoughtCounts).Json("spOfBoughtCount");
    FIELD(_specialOfferExpiredCounts).Json("spOfExpCount");
    FIELD(_shownSpecialOfferTimeStamps).Json("shownSpOfTS");
    FIELD(_lastShownSpecialOfferTime).Json("lastShownSpOfT");
}

REFLECT_STRUCT(SpecialOffersConfig::SharedParams) {
    FIELD(MinDelayHours).Json("min_delay_hrs");
    FIELD(MinShowDelayHours).Json("min_show_delay_hrs");
}

REFLECT(SpecialOffersConfig, Object) {
    FIELD(SharedParameters).Json("shared");
    FIELD(SpecialOffersGenerators).Json("offerGens");
}

std::optional<DateTime> SpecialOffersSO::TryGetSpecialOfferLastShownTime(const std::string& id) const {
    return Stamp(_shownSpecialOfferTimeStamps, id);
}

std::optional<DateTime> SpecialOffersSO::TryGetSpecialOfferLastBoughtTime(const std::string& id) const {
    return Stamp(_boughtSpecialOfferTimeStamps, id);
}

// The clock is read once for both, so the latest time overall is exactly equal to the stamp of the
// offer that set it.
void SpecialOffersSO::RegisterSpecialOfferShown(const std::string& id) {
    const DateTime now = TimerUtils::Now();
    _shownSpecialOfferTimeStamps[id] = now;
    _lastShownSpecialOfferTime = now;
}

// A repeat purchase replaces the time but adds to the count: after two, the count is 2 and only
// the later time is left.
void SpecialOffersSO::RegisterSpecialOfferBought(const std::string& id) {
    _boughtSpecialOfferTimeStamps[id] = TimerUtils::Now();
    ++_specialOfferBoughtCounts[id];
}

int SpecialOffersSO::GetNumTimesSpecialOfferBought(const std::string& id) const {
    return _specialOfferBoughtCounts.GetOr(id, 0);
}

int SpecialOffersSO::GetNumTimesSpecialOfferExpired(const std::string& id) const {
    return _specialOfferExpiredCounts.GetOr(id, 0);
}

// Counts of 2 and 1 for two offers give 3; with no purchases the sum stays at its start of 0.
int SpecialOffersSO::GetTotalTimesSpecialOfferBought() const {
    const std::vector<int> counts = _specialOfferBoughtCounts.Values();
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// Anything added to this class must be cleared here too, unless it is meant to outlast a reset.
void SpecialOffersSO::WipeData() {
    _activeRewardPack = nullptr;
    _boughtSpecialOfferTimeStamps.clear();
    _specialOfferBoughtCounts.clear();
    _shownSpecialOfferTimeStamps.clear();
    _lastShownSpecialOfferTime.reset();
}

}  // namespace Korrin
