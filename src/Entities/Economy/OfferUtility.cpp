/*
 * Generates an offer's reward, doubles its currencies where a first purchase pays twice, and
 * claims it only if all of it can be claimed. CanClaimReward and TryClaimReward both double before
 * they check, so the check sees the amounts that the claim would pay. Doubling changes the reward
 * in place and its destructor puts the amounts back, so it has to live as a local for as long as
 * the doubled amounts are needed.
 */
#include "Entities/Economy/OfferUtility.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"

namespace Entities::OfferUtility {

namespace {

/// Whether this purchase is the first of an offer that pays its first purchase twice.
bool PaysDouble(const IOffer& offer) {
    const Ref<OfferDynamicData> dynamic = offer.DynamicData();
    if (!dynamic || !dynamic->DoubleFirstPurchase()) return false;
    // A missing manager, or one of another type, gives null here and the offer pays once. The
    // answer also depends on the purchase not being recorded yet.
    const auto* offers = dynamic_cast<const LocalOfferManager*>(AGame::TryGetService<OfferManager>().Get());
    return offers && !offers->IsOfferPurchased(offer.OfferID());
}

bool Claim(IOffer& offer, IRewardInstance& reward) {
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    if (!claimer) {
        Log::Error("[OfferController] GlobalRewardClaimer is null");
        return false;
    }
    // Checked before anything is paid, so a reward of which only a part can be claimed is refused
    // whole.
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

Doubling::Doubling(const IOffer& offer, const Ref<IRewardInstance>& reward) {
    // Leaves _before empty, so the destructor has nothing to put back.
    if (!reward || !PaysDouble(offer)) return;
    _offerID = offer.OfferID();
    // The amounts must be saved before the multiplication, as the destructor and Keep both rely on
    // the undoubled values.
    for (const Ref<ACurrencyRewardInstance>& currency : CurrencyRewardsExtensionMethods::ExtractCurrencyRewards(reward))
        _before.emplace_back(currency, currency->GetCurrencyAmount());
    CurrencyRewardsExtensionMethods::MultiplyCurrencies(reward, 2);
}

void Doubling::Keep() {
    // From here on the destructor leaves the doubled amounts in place.
    _kept = true;
    OrderedMap<std::string, double> bonus;
    for (const auto& [currency, amount] : _before) {
        // The saved amount equals what doubling added: 100 became 200, so the bonus is 100.
        // Rewards in the same currency add up, 100 and 50 giving 150, and one without a currency
        // definition is left out.
        if (amount.CurrencyDefinition()) bonus[amount.CurrencyDefinition()->SaveID()] += amount.GetValue<double>();
    }
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>())
        currencies->MoveToLedgerKey("first:" + _offerID, bonus);
}

Doubling::~Doubling() {
    if (_kept) return;
    for (const auto& [currency, amount] : _before) currency->SetCurrencyAmount(amount);
}

bool CanClaimReward(IOffer& offer) {
    const Weak<IGlobalRewardClaimer> claimer = AGame::TryGetService<IGlobalRewardClaimer>();
    const Ref<IRewardInstance> reward = offer.GenerateReward(true, nullptr);
    if (!claimer || !reward) return false;
    // Restored only after the return value is worked out, so the check sees the doubled amounts
    // and the reward comes out unchanged.
    const Doubling doubled(offer, reward);
    return claimer->CanBeFullyClaimed(*reward);
}

std::optional<CurrencyAmount> FirstCurrencySum(IOffer& offer) {
    const CurrencyRewardList rewards =
        CurrencyRewardsExtensionMethods::ExtractCurrencyRewards(offer.GenerateReward(true, nullptr));
    if (rewards.empty() || !rewards.front()) return std::nullopt;
    // The first reward decides the currency, and others are skipped: 100 gold, 5 gems and 50 gold
    // give 150 gold. The first-purchase doubling is not included.
    CurrencyAmount total = rewards.front()->GetCurrencyAmount();
    for (size_t index = 1; index < rewards.size(); ++index) {
        if (rewards[index] && rewards[index]->CurrencyDefinition() == total.CurrencyDefinition())
            total = total.Add(rewards[index]->GetCurrencyAmount());
    }
    return total;
}

bool TryClaimReward(IOffer& offer, const Ref<PurchaseContext>& context, const PurchaseCallback& onClaimed) {
    const Ref<IRewardInstance> reward = offer.GenerateReward(true, nullptr);
    Doubling doubled(offer, reward);
    if (context) context->SetRewardInstance(reward);
    const bool claimed = reward && Claim(offer, *reward);
    // Must come before the function returns, or the destructor would halve a reward that was paid
    // double. After a failed claim the callback still runs before the amounts are put back.
    if (claimed) doubled.Keep();
    onClaimed(claimed ? context : nullptr);
    return claimed;
}

}  // namespace Entities::OfferUtility
