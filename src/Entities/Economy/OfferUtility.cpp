#include "Entities/Economy/OfferUtility.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"

namespace Entities::OfferUtility {

namespace {

/// Whether this purchase is the first of an offer that pays its first purchase twice.
bool PaysDouble(const IOffer& offer) {
    const Ref<OfferDynamicData> dynamic = offer.DynamicData();
    if (!dynamic || !dynamic->DoubleFirstPurchase()) return false;
    const auto* offers = dynamic_cast<const LocalOfferManager*>(AGame::TryGetService<OfferManager>().Get());
    return offers && !offers->IsOfferPurchased(offer.OfferID());
}

bool Claim(IOffer& offer, IRewardInstance& reward) {
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!claimer) {
        Log::Error("[OfferController] GlobalRewardClaimer is null");
        return false;
    }
    if (!claimer->CanBeFullyClaimed(reward)) {
        Log::Error("[OfferController] Unable to claim all rewards");
        return false;
    }
    if (!claimer->TryClaim(reward, offer.ClaimMetaData(), true)) {
        Log::Error("[OfferController] Unable to Apply reward for '{}'", offer.OfferID());
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ToStringDictionary(const LocalizationParamList& parameters) {
    std::vector<std::pair<std::string, std::string>> values;
    for (const Ref<LocalizationParamPreset>& preset : parameters) {
        if (!preset || preset->Key().empty()) {
            Log::Error("[OfferController] A text parameter without a key is left out");
            continue;
        }
        if (std::ranges::any_of(values, [&](const auto& value) { return value.first == preset->Key(); })) {
            Log::Error("[OfferController] The text parameter '{}' is given twice; the first value stays",
                       preset->Key());
            continue;
        }
        values.emplace_back(preset->Key(), preset->Value());
    }
    return values;
}

CurrencyAmountsBefore DoubleFirstPurchase(const IOffer& offer, const Ref<IRewardInstance>& reward) {
    CurrencyAmountsBefore before;
    if (!reward || !PaysDouble(offer)) return before;
    for (const Ref<ACurrencyRewardInstance>& currency : CurrencyRewardsExtensionMethods::ExtractCurrencyRewards(reward))
        before.emplace_back(currency, currency->GetCurrencyAmount());
    CurrencyRewardsExtensionMethods::MultiplyCurrencies(reward, 2);
    return before;
}

void RestoreAmounts(const CurrencyAmountsBefore& before) {
    for (const auto& [currency, amount] : before) currency->SetCurrencyAmount(amount);
}

bool TryClaimReward(IOffer& offer, const Ref<PurchaseContext>& context, const PurchaseCallback& onClaimed) {
    const Ref<IRewardInstance> reward = offer.GenerateReward(true, nullptr);
    // A kept reward is handed out again by every attempt, so a doubling that was not paid is taken back.
    const CurrencyAmountsBefore before = DoubleFirstPurchase(offer, reward);
    if (context) context->SetRewardInstance(reward);
    const bool claimed = reward && Claim(offer, *reward);
    if (!claimed) RestoreAmounts(before);
    onClaimed(claimed ? context : nullptr);
    return claimed;
}

}  // namespace Entities::OfferUtility
