/*
 * Counts the purchases of a season's shop and shows what is left of each allowance. The module
 * subscribes to the offer manager once that service is available, and each purchase it accepts
 * raises a count in the season's saved data and dispatches a state change. The component's Refresh
 * reads those counts back and hands each list item its offer, remaining purchases and total.
 * Counts are stored under the provider's offer id, so writer and reader must both use that id.
 */
#include "Entities/Seasons/SeasonalOffersModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Entities {

REFLECT(OffersModuleData, ASeasonModuleSaveData) {
    type.JsonName("OffersModuleData");
    FIELD(_offerPurchases).Json("offerPurchases");
}

REFLECT_STRUCT(OffersModule::OfferEntry) {
    FIELD(_Offer);
    FIELD(_PurchaseCount);
}

REFLECT(OffersModule, UniqueSeasonModule) {
    type.JsonName("OffersModule");
    FIELD(_ExchangeCurrency);
    FIELD(_Offers);
}

REFLECT(OffersModuleOfferController, Component) {
    FIELD(_OfferController);
    FIELD(_OfferAvailable);
    FIELD(_TotalPurchasesText);
    FIELD(_RemainingPurchasesText);
}

REFLECT(OffersModuleComponent, ASeasonModuleComponent<OffersModule>) {
    FIELD(_OfferList);
}

// Stores an absolute count, replacing the earlier one; the caller does the adding.
void OffersModuleData::SetOfferPurchases(const std::string& offerId, int purchases) {
    _offerPurchases[offerId] = purchases;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

// An empty result means that nothing was recorded for the id, which differs from a recorded 0.
std::optional<int> OffersModuleData::TryGetOfferPurchases(const std::string& offerId) const {
    const int* purchases = _offerPurchases.Find(offerId);
    return purchases ? std::optional<int>(*purchases) : std::nullopt;
}

// Looks the data up without creating it, so merely showing the shop adds nothing to the save.
int OffersModule::GetOfferPurchaseCount(const ABaseOfferDefinitionProvider<>& offer) const {
    const OffersModuleData* data = TryGetSaveData<OffersModuleData>();
    return data ? data->TryGetOfferPurchases(offer.OfferID()).value_or(0) : 0;
}

void OffersModule::Initialize() {
    UniqueSeasonModule::Initialize();
    AGame::OnServiceWeak<OfferManager>({this, &OffersModule::OnOfferManager});
}

void OffersModule::Terminate() {
    UniqueSeasonModule::Terminate();
    // Withdraws the pending request too, so a manager that arrives later does not subscribe a
    // terminated module.
    AGame::CancelOnServiceWeak<OfferManager>({this, &OffersModule::OnOfferManager});
    if (const Weak<OfferManager> offers = AGame::TryGetService<OfferManager>(); offers && _listens) {
        offers->OfferPurchased.RemoveListener(this, &OffersModule::OnOfferPurchased);
    }
    // Lets a later Initialize subscribe again.
    _listens = false;
}

void OffersModule::OnOfferManager(Weak<OfferManager> offers) {
    // The exchange returns the old flag: the first call gets false and subscribes, a repeat gets
    // true and leaves, so no purchase is counted twice. Null is tested first and does not use up
    // the flag.
    if (!offers || std::exchange(_listens, true)) return;
    offers->OfferPurchased.AddListener(this, &OffersModule::OnOfferPurchased);
}

// A purchase counts for the first entry whose provider holds the offer, whichever of its sales it was. The next
// season is set up while this one runs, and its copy of the shop hears the same purchases: only a running season
// counts them, so that the next one starts with none.
void OffersModule::OnOfferPurchased(Ref<IBaseOffer> offer, Ref<PurchaseContext>) {
    const SeasonInstance* season = ParentSeason();
    if (!offer || !season) return;
    if (season->CurrentState() != SeasonState::InProgress && season->CurrentState() != SeasonState::Overtime) return;
    const std::string id = offer->OfferID();
    const auto entry = std::ranges::find_if(
        _Offers, [&](const OfferEntry& each) { return each.Offer() && each.Offer()->ContainsOffer(id); });
    if (entry == _Offers.end()) return;
    OffersModuleData* data = SaveData();
    if (!data) return;
    // The key is the provider's id, not that of the offer bought. If provider "gems" holds
    // "gems_a" and "gems_b", buying either one raises "gems" from 2 to 3.
    data->SetOfferPurchases(entry->Offer()->OfferID(), GetOfferPurchaseCount(*entry->Offer()) + 1);
    DispatchStateChanged();
}

void OffersModuleOfferController::SetOffer(const Ref<ABaseOfferDefinitionProvider<>>& offer,
                                           int remainingPurchasesAvailable, int totalPurchasesAllowed) {
    // Each widget is optional, so an item layout may leave some of them out.
    if (_OfferController) _OfferController->SetDefinition(offer);
    if (_TotalPurchasesText) _TotalPurchasesText->SetText(std::to_string(totalPurchasesAllowed));
    if (_RemainingPurchasesText) _RemainingPurchasesText->SetText(std::to_string(remainingPurchasesAvailable));
    if (_OfferAvailable) _OfferAvailable->SetState(remainingPurchasesAvailable > 0);
}

void OffersModuleComponent::InitializeModule() {
    ASeasonModuleComponent::InitializeModule();
    SceneObject* parent = _OfferList.ParentTransform();
    // The count check keeps the list's own items in place when the component is initialised again.
    if (parent && _OfferList.Count() == 0)
        TransformExtensions::ReParentChildren(*parent, nullptr, Keep::WorldPlacement);
}

void OffersModuleComponent::Refresh() {
    ASeasonModuleComponent::Refresh();
    const OffersModule* module = Module();
    const int count = module ? static_cast<int>(module->Offers().size()) : 0;
    // Sizes the list before items are fetched by index. Without a module the count is 0, which
    // leaves no item active.
    _OfferList.UpdateActiveState(count);
    for (int i = 0; i < count; ++i) {
        const OffersModule::OfferEntry& entry = module->Offers()[static_cast<size_t>(i)];
        OffersModuleOfferController* item = _OfferList.GetObjectAt(i);
        if (!item) continue;
        const int made = entry.Offer() ? module->GetOfferPurchaseCount(*entry.Offer()) : 0;
        // Purchases can exceed the allowance, so the remainder stops at 0: 3 allowed and 5 made
        // shows 0, not -2.
        item->SetOffer(entry.Offer(), std::max(entry.PurchaseCount() - made, 0), entry.PurchaseCount());
    }
}

}  // namespace Entities
