/*
 * Holds the saved progress of one track offer and answers which of its days may be claimed.
 * TrackOfferManager sets the date and the bought flag, asks CanClaim, and calls ClaimDay once the
 * chest is paid. CanClaim looks at the date and the claimed list alone, so callers must test the
 * bought flag themselves.
 */
#include "Entities/Economy/Tracks/FirstPurchaseOfferData.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Entities {

REFLECT(FirstPurchaseOfferData, APersistentSaveRoot) {
    FIELD(_claimedDays).Json("claimedDays");
    FIELD(_purchaseDate).Json("purchaseDate");
    FIELD(_firstPopUpDisplayed).Json("firstPopUpDisplayed");
    FIELD(_isPurchased).Json("isPurchased");
}

REFLECT(FirstPurchaseOfferVariable, APersistentVariableDirty) {}

void FirstPurchaseOfferData::SetClaimedDays(std::vector<int> days) {
    // Duplicates are not filtered here, so pass each day once: the menu button compares the list's
    // size with the chest count.
    _claimedDays = std::move(days);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void FirstPurchaseOfferData::SetPurchaseDate(DateTime date) {
    if (_purchaseDate == date) return;
    _purchaseDate = date;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void FirstPurchaseOfferData::SetFirstPopUpDisplayed(bool displayed) {
    // std::exchange stores the new value and returns the old one, so an unchanged flag marks
    // nothing dirty.
    if (std::exchange(_firstPopUpDisplayed, displayed) != displayed) SetDirty(DirtyFlag::OnEndOfFrame);
}

void FirstPurchaseOfferData::SetIsPurchased(bool purchased) {
    if (std::exchange(_isPurchased, purchased) != purchased) SetDirty(DirtyFlag::OnEndOfFrame);
}

bool FirstPurchaseOfferData::IsDayClaimed(int day) const {
    return std::ranges::find(_claimedDays, day) != _claimedDays.end();
}

// Bought on the 10th, day 2 is refused at 15:00 on the 11th (10th 00:00 against 9th 15:00) and
// allowed from 00:00 on the 12th.
bool FirstPurchaseOfferData::CanClaim(int day) const {
    if (IsDayClaimed(day)) return false;
    // The saved date may be the smallest there is, which no day may be added to blindly.
    return DateTime(_purchaseDate) <= TimerUtils::Now() - TimeSpan::FromDays(day);
}

void FirstPurchaseOfferData::ClaimDay(int day) {
    if (IsDayClaimed(day)) return;
    _claimedDays.push_back(day);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

int FirstPurchaseOfferData::DaysSincePurchase() const {
    return (TimerUtils::Today() - DateTime(_purchaseDate)).Days();
}

void FirstPurchaseOfferData::WriteDefaults() {
    APersistentSaveRoot::WriteDefaults();
    _claimedDays.clear();
    _purchaseDate = DateTime::MIN;
}

}  // namespace Entities
