/*
 * Keeps a rotating offer and its notification badge in step with the game. Initialize stores the
 * offer service, runs the base, then listens to the requirement, the state signal, the currency
 * service, purchases and the steps; Disable takes the same hooks down. What changes the offer
 * itself goes through DispatchStateChanged, whose signal also reaches UpdateNotification, while
 * purchases and plain balance changes refresh the badge directly. _lastOfferID decides between the
 * two when a balance moves.
 */
#include "Entities/Economy/Periodic/PeriodicOfferSelectorDefinitionProvider.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"

namespace Entities {

REFLECT(PeriodicOfferSelectorDefinitionProvider, APeriodicOfferSelectorDefinitionProvider<>) {
    type.JsonName("PeriodicOfferSelectorDefinitionProvider");
    FIELD(_VisualBundle);
    FIELD(_ClaimMetaData).Json("ClaimMeta");
    FIELD(_NotificationHolder);
    FIELD(_NotificationRequirement);
    FIELD(_NotifyWhenPricingType).Json("NotifyFilter");
}

namespace {

/// The current step's offer when it is paid in currency, with each amount it costs.
bool CanAfford(const IBaseOffer& offer, const ICurrencyManager& currencies) {
    // The whole price list goes in one call, so a step that costs tickets and energy is judged on
    // both.
    return currencies.HasEnoughCurrencyTotal(offer.GetPricingData().AllPrices());
}

}  // namespace

// Null before Initialize, after Disable, and when the service is another kind of OfferManager, so
// each caller tests the result.
LocalOfferManager* PeriodicOfferSelectorDefinitionProvider::LocalOffers() const {
    // The service given at initialisation, which is not registered yet while it initialises its providers.
    return dynamic_cast<LocalOfferManager*>(_offerManager.Get());
}

int PeriodicOfferSelectorDefinitionProvider::UsageCountLimitForCurrentVariant() const {
    const IPeriodicOfferVariant* step = TryGetCurrentVariant();
    // A ticket step without its currency also has a limit of 0, so 0 alone does not prove that no
    // step is on sale.
    return step ? step->UsageCountLimit() : 0;
}

// The count of -1 that stands for no game is raised to 0 first; a step that subtracts the count
// from a limit of 3 would otherwise report 4 uses left.
int PeriodicOfferSelectorDefinitionProvider::RemainingUsagesForCurrentVariant() const {
    const IPeriodicOfferVariant* step = TryGetCurrentVariant();
    // Without a running game nothing has been bought.
    return step ? step->GetRemainingUsagesCount(std::max(GetVariantPurchaseCount(step->VariantID()), 0)) : 0;
}

// With the provider id "daily" and the step id "gems" the base is asked for "daily_gems". An id
// that already carries the prefix would become "daily_daily_gems" and miss the count.
int PeriodicOfferSelectorDefinitionProvider::GetVariantPurchaseCount(const std::string& variantID) const {
    if (!AGame::HasInstance()) return -1;
    if (!LocalOffers()) return 0;
    // The rotation's own count, so that the number shown is the one that decides what is on sale.
    return APeriodicOfferSelectorDefinitionProvider<>::GetVariantPurchaseCount(OfferID() + "_" + variantID);
}

int PeriodicOfferSelectorDefinitionProvider::CurrentPurchaseCount() const {
    if (!AGame::HasInstance()) return -1;
    const LocalOfferManager* offers = LocalOffers();
    return offers ? offers->GetCurrentPeriodicOfferPurchaseCount(OfferID()) : 0;
}

void PeriodicOfferSelectorDefinitionProvider::SetCurrentPurchaseCount(int count) {
    LocalOfferManager* offers = AGame::HasInstance() ? LocalOffers() : nullptr;
    if (!offers) {
        // The provider is the line's context, which names it.
        Debug::LogError("Cannot change periodic offer purchase count", this);
        return;
    }
    // The count is stored before the state is announced, because listeners such as
    // UpdateNotification read it again.
    offers->SetCurrentPeriodicOfferPurchaseCount(OfferID(), count);
    DispatchStateChanged();
}

Ref<OfferDefinition> PeriodicOfferSelectorDefinitionProvider::GetOfferTemplate(
    OfferAvailabilityFunc availabilityFunc) const {
    // The empty price and the null reward are filled in for each step by
    // IPeriodicOfferVariant::GetOverrideCopy, which also carries the timer id and the availability
    // function over.
    return New<OfferDefinition>(OfferID(), std::nullopt, nullptr, _ClaimMetaData, _VisualBundle,
                                New<OfferDynamicData>(ExpirationTimerID(), false), std::move(availabilityFunc));
}

Ref<Economy::IOfferDefinition> PeriodicOfferSelectorDefinitionProvider::GetOfferTemplate() {
    // The offer can outlive the provider, so the function holds it weakly and answers false once
    // it is gone. The qualified call bypasses virtual dispatch: the named base's own test answers,
    // not an override further down.
    return GetOfferTemplate([self = Weak<PeriodicOfferSelectorDefinitionProvider>(this)] {
        return self && self->ABaseOfferDefinitionProvider<>::IsAvailable();
    });
}

// The kept offer's function captures nothing and so does not depend on the provider's lifetime.
// The offer's id and timer id are those of the first call.
Ref<Economy::IOfferDefinition> PeriodicOfferSelectorDefinitionProvider::GetUnavailableOfferTemplate() const {
    // Kept, so that a view that shows it is not handed a new offer at every refresh.
    if (!_unavailableOffer) _unavailableOffer = GetOfferTemplate([] { return false; });
    return _unavailableOffer;
}

bool PeriodicOfferSelectorDefinitionProvider::IsPurchasable() const {
    const Ref<IBaseOffer> offer = GetCurrentBaseOffer();
    if (!offer) return false;
    // Only this pricing type is tested for funds; a step of type AdvertVirtualCurrency passes on
    // its availability alone.
    if (offer->GetPricingType() == PricingType::VirtualCurrency) {
        const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
        // Without a currency service the price is not tested, and IsAvailable decides.
        if (currencies && !CanAfford(*offer, *currencies)) return false;
    }
    return offer->IsAvailable();
}

void PeriodicOfferSelectorDefinitionProvider::UpdateNotification() {
    if (!_NotificationHolder) return;
    const Ref<IBaseOffer> offer = GetCurrentBaseOffer();
    // With Free as the only entry of the filter, a step paid in currency keeps the badge off
    // however large the balance.
    const bool notifies =
        offer && std::ranges::find(_NotifyWhenPricingType, offer->GetPricingType()) != _NotifyWhenPricingType.end();
    // A missing requirement counts as met.
    const bool enabled =
        notifies && IsPurchasable() && (!_NotificationRequirement || _NotificationRequirement->Evaluate());
    // Set for false as well as true, so that a badge lit for an earlier step goes out when the
    // next one does not qualify.
    _NotificationHolder->SetOwnNotificationEnabled(enabled);
}

void PeriodicOfferSelectorDefinitionProvider::Initialize(OfferManager* manager) {
    // Stored ahead of the base call, so that anything there that asks for a purchase count can
    // already find the service.
    _offerManager = manager;
    APeriodicOfferSelectorDefinitionProvider<>::Initialize(manager);
    if (!AGame::HasInstance()) return;
    if (_NotificationRequirement)
        _NotificationRequirement->StartListening({this, &PeriodicOfferSelectorDefinitionProvider::UpdateNotification});
    UpdateNotification();
    OnStateChangedSignal().AddListener(this, &PeriodicOfferSelectorDefinitionProvider::UpdateNotification);
    // Whatever the step on sale now, and however far loading has come: a step priced in currency may come later.
    AGame::OnServiceWeak<ICurrencyManager>({this, &PeriodicOfferSelectorDefinitionProvider::OnCurrencyManager});
    if (manager) manager->OfferPurchased.AddListener(this, &PeriodicOfferSelectorDefinitionProvider::OnOfferPurchased);
    // The starting point for OnVirtualCurrencyChange, which compares the current offer with it to
    // notice a change of step.
    _lastOfferID = CurrentOfferID();
    ForEachChangingVariant([this](IPeriodicOfferVariant& variant) {
        variant.OnOfferChangedEvent().AddListener(this, &PeriodicOfferSelectorDefinitionProvider::OnVariantChanged);
    });
}

void PeriodicOfferSelectorDefinitionProvider::Disable() {
    APeriodicOfferSelectorDefinitionProvider<>::Disable();
    OnStateChangedSignal().RemoveListener(this, &PeriodicOfferSelectorDefinitionProvider::UpdateNotification);
    if (_NotificationRequirement)
        _NotificationRequirement->StopListening({this, &PeriodicOfferSelectorDefinitionProvider::UpdateNotification});
    // The listener has to go while _offerManager still points at the service; the next statement
    // clears it.
    if (_offerManager)
        _offerManager->OfferPurchased.RemoveListener(this, &PeriodicOfferSelectorDefinitionProvider::OnOfferPurchased);
    _offerManager = nullptr;
    // Either the currency service has arrived and its signal is being listened to, or the request
    // for it is still waiting. A request left waiting would call OnCurrencyManager later and
    // subscribe a disabled provider.
    if (_currencyManager) {
        _currencyManager->SignalOnCurrencyChange().RemoveListener(
            this, &PeriodicOfferSelectorDefinitionProvider::OnVirtualCurrencyChange);
    } else if (AGame::HasInstance()) {
        AGame::CancelOnServiceWeak<ICurrencyManager>(
            {this, &PeriodicOfferSelectorDefinitionProvider::OnCurrencyManager});
    }
    _currencyManager = nullptr;
    ForEachChangingVariant([this](IPeriodicOfferVariant& variant) {
        variant.OnOfferChangedEvent().RemoveListener(this, &PeriodicOfferSelectorDefinitionProvider::OnVariantChanged);
    });
}

void PeriodicOfferSelectorDefinitionProvider::OnCurrencyManager(Weak<ICurrencyManager> currencies) {
    if (!currencies) return;
    // Leaving the earlier service first keeps a single subscription, even if the same service is
    // delivered twice.
    if (_currencyManager)
        _currencyManager->SignalOnCurrencyChange().RemoveListener(
            this, &PeriodicOfferSelectorDefinitionProvider::OnVirtualCurrencyChange);
    _currencyManager = currencies;
    currencies->SignalOnCurrencyChange().AddListener(this,
                                                     &PeriodicOfferSelectorDefinitionProvider::OnVirtualCurrencyChange);
    // The badge may have been worked out while there was no service to test the price against.
    UpdateNotification();
}

void PeriodicOfferSelectorDefinitionProvider::OnVirtualCurrencyChange(CurrencyPocket& pocket, CurrencyChange) {
    std::vector<Ref<IBaseOffer>> steps;
    PopulateAllOffers(steps, nullptr);
    // Looks at the prices of all the steps, not just the current one: a refill of tickets can
    // bring back a step that is not on sale now. A change in a currency that no step costs ends
    // here.
    const bool priced = std::ranges::any_of(steps, [&](const Ref<IBaseOffer>& step) {
        return std::ranges::any_of(step->GetPricingData().AllPrices(), [&](const CurrencyAmount& price) {
            return price.CurrencyDefinition() == pocket.Definition();
        });
    });
    if (!priced) return;
    // A step whose uses are a balance (tickets) comes and goes with it, and whoever shows the offer must hear that.
    if (CurrentOfferID() != _lastOfferID) return DispatchStateChanged();
    // From here on the same step is still on sale, so only the badge can be out of date, and only
    // if that step is paid in currency.
    const Ref<IBaseOffer> offer = GetCurrentBaseOffer();
    const PricingType type = offer ? offer->GetPricingType() : PricingType::Undefined;
    if (type == PricingType::VirtualCurrency || type == PricingType::AdvertVirtualCurrency) UpdateNotification();
}

template <class Visit>
void PeriodicOfferSelectorDefinitionProvider::ForEachChangingVariant(Visit visit) const {
    AnyVariant<IPeriodicOfferVariant>([&](IPeriodicOfferVariant& variant) {
        visit(variant);
        // False tells AnyVariant that this step does not settle the search, so it goes on to the
        // next one.
        return false;
    });
}

}  // namespace Entities
