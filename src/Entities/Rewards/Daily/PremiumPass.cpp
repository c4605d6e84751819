/*
 * Unlocks the daily pass's premium track along two paths that both end in
 * DailyRewardsManager::UnlockPremiumRewards. The listener reacts to a purchase while its view is
 * shown; the claimer acts when the reward made by the preset is claimed. Either may come first, so
 * the second must find the track unlocked and still succeed.
 */
#include "Entities/Rewards/Daily/PremiumPass.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/IOffer.h"
#include "Entities/Rewards/Daily/DailyRewardsManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"

namespace Entities {

REFLECT(PremiumDailyRewardOfferListener, AViewBehaviour) {
    FIELD(_OfferDisplay).Required();
    FIELD(_CurrencyDisplay);
}

REFLECT(PremiumDailyRewardsRewardInstance, ARewardInstance) {}
REFLECT(PremiumDailyRewardsRewardPreset, ARewardPreset) {}
REFLECT(PremiumDailyRewardsRewardClaimer, Object) {}

Ref<IBaseOffer> PremiumDailyRewardOfferListener::Offer() const {
    // The offer noted in OnShow wins, so a display that has since changed its offer does not
    // change which purchase counts.
    if (_offer) return _offer;
    return _OfferDisplay ? _OfferDisplay->BaseOffer() : nullptr;
}

void PremiumDailyRewardOfferListener::OnShow() {
    AViewBehaviour::OnShow();
    const Weak<OfferManager> offers = AGame::TryGetService<OfferManager>();
    if (!offers) return;
    // The display may be given its offer later in the same show; the purchase then compares with that one.
    _offer = _OfferDisplay ? _OfferDisplay->BaseOffer() : nullptr;
    // An offer of another kind, or no currency display, skips only the amount; the listener below
    // is still added.
    if (const Ref<IOffer> offer = Cast<IOffer>(_offer); offer && _CurrencyDisplay) {
        const CurrencyRewardList currencies = CurrencyRewardsExtensionMethods::ExtractAndSumUpCurrencyInstances(
            offer->GenerateReward(true, nullptr), false);
        // Only the first currency is shown, and with none the display keeps what it had.
        if (!currencies.empty()) _CurrencyDisplay->SetAmount(currencies.front()->GetCurrencyAmount());
    }
    offers->OfferPurchased.AddListener(this, &PremiumDailyRewardOfferListener::OnOfferPurchased);
}

void PremiumDailyRewardOfferListener::OnHide() {
    AViewBehaviour::OnHide();
    if (const Weak<OfferManager> offers = AGame::TryGetService<OfferManager>())
        offers->OfferPurchased.RemoveListener(this, &PremiumDailyRewardOfferListener::OnOfferPurchased);
    // Otherwise the next show could still answer with this offer if it returned early.
    _offer = nullptr;
}

void PremiumDailyRewardOfferListener::OnOfferPurchased(const Ref<IBaseOffer>& offer,
                                                       const Ref<PurchaseContext>& context) {
    const Ref<IBaseOffer> shown = Offer();
    // Offers are matched by id, so another object for the same offer counts too.
    if (!offer || !shown || offer->OfferID() != shown->OfferID() || !context) return;
    // Any other state unlocks the track at once.
    if (context->State() == PurchaseState::Undefined || context->State() == PurchaseState::Failed) return;
    if (const Weak<DailyRewardsManager> daily = AGame::TryGetService<DailyRewardsManager>())
        daily->UnlockPremiumRewards();
}

Ref<IRewardInstance> PremiumDailyRewardsRewardInstance::GetCopy(bool) const {
    const Ref<PremiumDailyRewardsRewardInstance> copy = New<PremiumDailyRewardsRewardInstance>();
    // The claimed flag is the only state copied, so a deep copy and a shallow one are the same.
    copy->SetClaimed(IsClaimed());
    return copy;
}

void PremiumDailyRewardsRewardInstance::PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {
    data.push_back({"DailyPremium", 1});
}

bool PremiumDailyRewardsRewardClaimer::CanClaim(const PremiumDailyRewardsRewardInstance&) const {
    return static_cast<bool>(AGame::TryGetService<DailyRewardsManager>());
}

bool PremiumDailyRewardsRewardClaimer::Claim(PremiumDailyRewardsRewardInstance&, ClaimResultContext&) {
    const Weak<DailyRewardsManager> daily = AGame::TryGetService<DailyRewardsManager>();
    if (!daily) {
        Log::Error("[PremiumDailyRewardsRewardClaimer] The daily pass is not running");
        return false;
    }
    // If the listener was first, the claim still succeeds, without sending the signals again.
    if (!daily->PremiumUnlocked()) daily->UnlockPremiumRewards();
    return true;
}

}  // namespace Entities
