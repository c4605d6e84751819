#pragma once

#include <map>

#include "Entities/Economy/IOffer.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"

/// Claiming the game's offers, and their text values.
namespace Entities::OfferUtility {

/// Each preset's key to its value, in order. A repeated key keeps its first value and a preset without a key is
/// left out, each with an error in the log.
std::vector<std::pair<std::string, std::string>> ToStringDictionary(const LocalizationParamList& parameters);

/// The amounts of a reward's currencies as they were before a first-purchase doubling, to put back when its claim
/// fails: a kept reward is handed out again by every attempt.
using CurrencyAmountsBefore = std::vector<std::pair<Ref<ACurrencyRewardInstance>, CurrencyAmount>>;

/// Doubles the reward's currencies, nested ones included, when this is the first purchase of an offer that pays its
/// first purchase twice. Answers what to restore; empty when nothing was doubled.
CurrencyAmountsBefore DoubleFirstPurchase(const IOffer& offer, const Ref<IRewardInstance>& reward);
void RestoreAmounts(const CurrencyAmountsBefore& before);

/// Makes the offer's reward, doubled on the first purchase of an offer that says so, keeps it in the context and
/// claims all of it or nothing. Answers `onClaimed` with the context, or with none when nothing was paid; a failed
/// claim leaves the reward as it was made, so that a retry does not double it again.
bool TryClaimReward(IOffer& offer, const Ref<PurchaseContext>& context, const PurchaseCallback& onClaimed = {});

}  // namespace Entities::OfferUtility
