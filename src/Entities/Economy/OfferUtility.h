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

/// Doubles a reward's currencies, nested ones included, on the first purchase of an offer that pays its first purchase
/// twice, and puts the amounts back when it goes, unless kept: a kept reward is handed out again by every attempt.
class Doubling {
public:
    Doubling(const IOffer& offer, const Ref<IRewardInstance>& reward);
    Doubling(const Doubling&) = delete;
    Doubling& operator=(const Doubling&) = delete;
    ~Doubling();
    /// The claim was paid. Its bonus is the first purchase's, in the wallet's ledger: two installs that both bought
    /// the offer first are paid it once.
    void Keep();

private:
    std::string _offerID;
    std::vector<std::pair<Ref<ACurrencyRewardInstance>, CurrencyAmount>> _before;
    bool _kept = false;
};

/// Whether the offer's reward, doubled where its claim would double it, could be paid in full now. Nothing is paid.
bool CanClaimReward(IOffer& offer);

/// The first currency that the offer pays, summed over its reward; none when it pays no currency. A kept reward is
/// left as it is, since that is the one that will be paid.
std::optional<CurrencyAmount> FirstCurrencySum(IOffer& offer);

/// Makes the offer's reward, doubled on the first purchase of an offer that says so, keeps it in the context and
/// claims all of it or nothing. Answers `onClaimed` with the context, or with none when nothing was paid; a failed
/// claim leaves the reward as it was made, so that a retry does not double it again.
bool TryClaimReward(IOffer& offer, const Ref<PurchaseContext>& context, const PurchaseCallback& onClaimed = {});

}  // namespace Entities::OfferUtility
