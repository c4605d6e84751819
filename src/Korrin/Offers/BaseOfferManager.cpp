/*
 * Finds offers by asking lists of generators, and opens the windows that show them. Lookups by id
 * go through _OfferGenerators and return the first match, while offers to cover a lack of currency
 * come from _CurrencyOfferGenerators. DisplayOffer picks one offer per needed currency through
 * GetClosestOffer and shows them together. Null entries in either list are skipped.
 */
#include "Korrin/Offers/BaseOfferManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(BaseOfferManager, ABaseServiceManager<>) {
    FIELD(_singleOfferWindow).Alias("_SingleOfferWindow");
    FIELD(_claimWindow).Alias("_ClaimWindow");
    FIELD(_OfferGenerators);
    FIELD(_CurrencyOfferGenerators);
}

bool DisplayOfferForShortfall(const CurrencyAmount& price) {
    const auto offers = AGame::TryGetService<IOfferManager>();
    if (!offers) return false;
    const auto currencies = AGame::TryGetService<ICurrencyManager>();
    const auto pocket = currencies ? currencies->GetCurrencyPocket(price.CurrencyDefinition()) : nullptr;
    // Only the missing part is asked for: a price of 100 with 30 in the pocket asks for 70.
    // Without a currency service or a pocket for that currency, the full 100 is asked for.
    return offers->DisplayOffer({pocket ? price.Subtract(pocket->GetCurrencyAmount()) : price});
}

Ref<IOfferDefinition> BaseOfferManager::GetOffer(const std::string& offerID) {
    for (const Ref<ABaseOfferGenerator>& generator : _OfferGenerators) {
        // When two generators know the same id, the one earlier in the list wins.
        if (Ref<IOfferDefinition> offer = generator ? generator->GetOffer(offerID) : nullptr) return offer;
    }
    return nullptr;
}

Ref<IAPOfferDefinition> BaseOfferManager::GetRealCurrencyOffer(const std::string& offerID) {
    for (const Ref<ABaseOfferGenerator>& generator : _OfferGenerators) {
        const auto* realMoney = Cast<IIAPOfferGenerator>(generator.Get());
        // A generator without the real-money interface casts to null and is passed over, so
        // different kinds can share one list.
        if (Ref<IAPOfferDefinition> offer = realMoney ? realMoney->GetIAPOffer(offerID) : nullptr) return offer;
    }
    return nullptr;
}

Ref<IVirtualCurrencyOfferDefinition> BaseOfferManager::GetVirtualCurrencyOffer(const std::string& offerID) {
    for (const Ref<ABaseOfferGenerator>& generator : _OfferGenerators) {
        const auto* currency = Cast<IVirtualCurrencyOfferGenerator>(generator.Get());
        if (Ref<IVirtualCurrencyOfferDefinition> offer =
                currency ? currency->GetVirtualCurrencyOffer(offerID) : nullptr)
            return offer;
    }
    return nullptr;
}

Ref<IOfferDefinition> BaseOfferManager::GetClosestOffer(const CurrencyAmount& needed) const {
    Ref<IOfferDefinition> best;
    for (const Ref<ABaseOfferGenerator>& generator : _CurrencyOfferGenerators) {
        const Ref<IOfferDefinition> answer = generator ? generator->GetClosestOfferForCurrency(needed) : nullptr;
        if (!answer) continue;
        // The first answer is taken as it is, and each later one is weighed against the best so
        // far, so the comparison never gets a null offer.
        best = best ? AOfferGenerator::GetClosestOffer(best, answer, needed) : answer;
    }
    return best;
}

bool BaseOfferManager::DisplayOffer(const std::vector<CurrencyAmount>& currenciesNeeded) {
    std::vector<Ref<IOfferDefinition>> offers;
    for (const CurrencyAmount& needed : currenciesNeeded) {
        // A currency without an offer is left out, so three needed currencies may open a window
        // with two offers.
        if (Ref<IOfferDefinition> offer = GetClosestOffer(needed)) offers.push_back(std::move(offer));
    }
    const auto windows = AGame::TryGetService<WindowManager>();
    if (offers.empty() || !windows) return false;
    windows->OpenWindowOnRoot(_singleOfferWindow, New<OfferListContext>(std::move(offers)));
    return true;
}

bool BaseOfferManager::ShowClaimWindow(Ref<IRewardInstance> reward) {
    const auto windows = AGame::TryGetService<WindowManager>();
    // False tells the caller that no window was opened for the reward.
    if (!_claimWindow || !windows) return false;
    windows->OpenWindowOnRoot(_claimWindow, std::move(reward));
    return true;
}

void BaseOfferManager::TryRemoteUpdateGenerators() {
    for (const Ref<ABaseOfferGenerator>& generator : _OfferGenerators) {
        if (generator) generator->TryRemoteUpdate();
    }
}

}  // namespace Korrin
