/*
 * Searches lists of offers by id, or for the offer closest to a needed amount. The search by
 * amount reads through AmountIn what an offer gives in the needed currency, and lets IsCloser rank
 * it against the best so far. A generator with both kinds of offer ranks each list alone and then
 * compares the two winners. Null means that nothing matched.
 */
#include "Korrin/Offers/OfferGenerators.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ABaseOfferGenerator, EnhancedDataAsset) {}

REFLECT(AOfferGenerator, ABaseOfferGenerator) {}

REFLECT(AIAPOfferGenerator, AOfferGenerator) {}

REFLECT(IAPOfferGenerator, AIAPOfferGenerator) {
    FIELD(realCurrencyOffers).Alias("_RealCurrencyOffers");
}

REFLECT(AVirtualCurrencyOfferGenerator, AOfferGenerator) {}

REFLECT(VirtualCurrencyOfferGenerator, AVirtualCurrencyOfferGenerator) {
    FIELD(virtualCurrencyOffers).Alias("_VirtualCurrencyOffers");
}

REFLECT(ABasicOfferGenerator, AOfferGenerator) {
    FIELD(realCurrencyOffers).Alias("_RealCurrencyOffers");
}

REFLECT(BasicOfferGenerator, ABasicOfferGenerator) {
    FIELD(virtualCurrencyOffers).Json("virtualCurrencyOffers").Alias("_VirtualCurrencyOffers");
}

namespace {

// An empty result keeps the offer out of the comparison instead of counting it as zero. It also
// comes back when the needed amount has no currency definition.
std::optional<CurrencyAmount> AmountIn(const Ref<IOfferDefinition>& offer, const CurrencyAmount& needed) {
    const auto* definition = Cast<AOfferDefinition>(offer.Get());
    if (!definition || !needed.CurrencyDefinition()) return std::nullopt;
    return definition->TryGetRewardWithDefinition(*needed.CurrencyDefinition());
}

/// Whether an offer that gives `amount` is closer to `needed` than the best so far, which gives `best`.
bool IsCloser(const CurrencyAmount& amount, const std::optional<CurrencyAmount>& best, const CurrencyAmount& needed) {
    if (!best) return true;
    // Too small an amount wins only over a smaller one. With 100 needed, 90 beats 80, but loses to
    // 150, which covers the need.
    if (amount.CompareTo(needed) < 0) return amount.CompareTo(*best) > 0;
    // The second test lets a larger amount replace one that falls short: with 100 needed, 150 is
    // not below 80, but 80 is below 100, so 150 wins. Against a best of 150, 120 wins by the first
    // test, and another 150 loses both.
    return amount.CompareTo(*best) < 0 || best->CompareTo(needed) < 0;
}

// The closest-offer search takes a span of the base reference type, which a vector of a derived
// type cannot provide, so the references are converted into a new vector. It lives until the end
// of the calling expression, long enough for the search.
template <class T>
std::vector<Ref<IOfferDefinition>> AsOffers(const std::vector<Ref<T>>& offers) {
    return {offers.begin(), offers.end()};
}

template <class T>
Ref<T> FirstWithID(const std::vector<Ref<T>>& offers, const std::string& offerID) {
    // Null entries are skipped, and of two offers with the same id the earlier one is found.
    const auto found =
        std::ranges::find_if(offers, [&](const Ref<T>& offer) { return offer && offer->OfferID() == offerID; });
    return found == offers.end() ? nullptr : *found;
}

}  // namespace

Ref<IOfferDefinition> AOfferGenerator::GetClosestOffer(std::span<const Ref<IOfferDefinition>> offers,
                                                       const CurrencyAmount& needed) {
    Ref<IOfferDefinition> best;
    std::optional<CurrencyAmount> bestAmount;
    // For 100 needed and offers of 50, 200 and 120, the best goes from 50 to 200 to 120.
    for (const Ref<IOfferDefinition>& offer : offers) {
        const std::optional<CurrencyAmount> amount = AmountIn(offer, needed);
        if (!amount || !IsCloser(*amount, bestAmount, needed)) continue;
        best = offer;
        bestAmount = amount;
    }
    return best;
}

Ref<IOfferDefinition> AOfferGenerator::GetClosestOffer(const Ref<IOfferDefinition>& current,
                                                       const Ref<IOfferDefinition>& challenger,
                                                       const CurrencyAmount& needed) {
    const std::optional<CurrencyAmount> currentAmount = AmountIn(current, needed);
    const std::optional<CurrencyAmount> challengerAmount = AmountIn(challenger, needed);
    // Without this, a current offer that gives none of the currency could be returned as the best.
    if (!challengerAmount) return currentAmount ? current : nullptr;
    return IsCloser(*challengerAmount, currentAmount, needed) ? challenger : current;
}

Ref<IAPOfferDefinition> AIAPOfferGenerator::GetIAPOffer(const std::string& offerID) const {
    // The check keeps an offer whose own id is empty from being found.
    return offerID.empty() ? nullptr : FirstWithID(RealCurrencyOffers(), offerID);
}

Ref<IOfferDefinition> AIAPOfferGenerator::GetClosestOfferForCurrency(const CurrencyAmount& amount) {
    return GetClosestOffer(AsOffers(RealCurrencyOffers()), amount);
}

Ref<AVirtualCurrencyOfferDefinition> AVirtualCurrencyOfferGenerator::GetVirtualCurrencyOffer(
    const std::string& offerID) const {
    return FirstWithID(VirtualCurrencyOffers(), offerID);
}

Ref<IOfferDefinition> AVirtualCurrencyOfferGenerator::GetClosestOfferForCurrency(const CurrencyAmount& amount) {
    return GetClosestOffer(AsOffers(VirtualCurrencyOffers()), amount);
}

std::vector<Ref<AVirtualCurrencyOfferDefinition>> VirtualCurrencyOfferGenerator::VirtualCurrencyOffers() const {
    return {virtualCurrencyOffers.begin(), virtualCurrencyOffers.end()};
}

Ref<IAPOfferDefinition> ABasicOfferGenerator::GetIAPOffer(const std::string& offerID) const {
    return FirstWithID(realCurrencyOffers, offerID);
}

Ref<AVirtualCurrencyOfferDefinition> ABasicOfferGenerator::GetVirtualCurrencyOffer(const std::string& offerID) const {
    return FirstWithID(VirtualCurrencyOffers(), offerID);
}

Ref<IOfferDefinition> ABasicOfferGenerator::GetOffer(const std::string& offerID) {
    if (Ref<IAPOfferDefinition> offer = GetIAPOffer(offerID)) return offer;
    return GetVirtualCurrencyOffer(offerID);
}

Ref<IOfferDefinition> ABasicOfferGenerator::GetClosestOfferForCurrency(const CurrencyAmount& amount) {
    const Ref<IOfferDefinition> closest = GetClosestOffer(AsOffers(VirtualCurrencyOffers()), amount);
    // The currency offer stands as current, so it wins a tie: at 120 each it stays, while a
    // real-money offer of exactly the needed 100 replaces it.
    return GetClosestOffer(closest, GetClosestOffer(AsOffers(realCurrencyOffers), amount), amount);
}

std::vector<Ref<IOfferDefinition>> ABasicOfferGenerator::GetOffersForCurrency(
    const CurrencyAmount& amount, std::vector<Ref<IOfferDefinition>> destination) const {
    // An amount that tests false adds nothing, and what the caller passed in comes back as it was.
    if (!amount) return destination;
    const auto collect = [&](const auto& offers) {
        for (const auto& offer : offers) {
            const std::optional<CurrencyAmount> given = AmountIn(offer, amount);
            // Matches go behind the entries already in the destination, and are not sorted by
            // closeness. With 100 needed, 100 is taken and 99 is not.
            if (given && given->CompareTo(amount) >= 0) destination.push_back(offer);
        }
    };
    collect(realCurrencyOffers);
    collect(VirtualCurrencyOffers());
    return destination;
}

std::vector<Ref<AVirtualCurrencyOfferDefinition>> BasicOfferGenerator::VirtualCurrencyOffers() const {
    return {virtualCurrencyOffers.begin(), virtualCurrencyOffers.end()};
}

}  // namespace Korrin
