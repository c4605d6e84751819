#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

/// How one day of a track looks: not yet due (or the track not bought), due, or taken.
enum class FirstPurchaseRewardState { Normal = 0, Claimable = 1, Claimed = 2 };

/// One track offer as it is saved: whether it was bought, from which local midnight its days count, and which days
/// have been claimed. Every change is written at the end of the frame.
class FirstPurchaseOfferData final : public APersistentSaveRoot {
    REFLECTED(FirstPurchaseOfferData);

public:
    /// In the order in which they were claimed, each once.
    const std::vector<int>& ClaimedDays() const { return _claimedDays; }
    void SetClaimedDays(std::vector<int> days);
    /// Local midnight of the day that counts as day 0.
    DateTime PurchaseDate() const { return _purchaseDate; }
    void SetPurchaseDate(DateTime date);
    bool FirstPopUpDisplayed() const { return _firstPopUpDisplayed; }
    void SetFirstPopUpDisplayed(bool displayed);
    bool IsPurchased() const { return _isPurchased; }
    void SetIsPurchased(bool purchased);

    bool IsDayClaimed(int day) const;
    /// Not claimed yet, and its midnight has come.
    bool CanClaim(int day) const;
    /// Records the day once; a day already there is left alone.
    void ClaimDay(int day);
    /// Whole days from the purchase date to today; negative when the clock stands before it.
    int DaysSincePurchase() const;

    /// The two flags keep what they hold.
    void WriteDefaults() override;

private:
    std::vector<int> _claimedDays;
    UDateTime _purchaseDate = DateTime::MIN;
    bool _firstPopUpDisplayed = false;
    bool _isPurchased = false;
};

class FirstPurchaseOfferVariable final : public APersistentVariableDirty<FirstPurchaseOfferData> {
    REFLECTED(FirstPurchaseOfferVariable);
};

}  // namespace Entities
