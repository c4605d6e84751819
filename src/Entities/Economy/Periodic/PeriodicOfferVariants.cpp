/*
 * Implements the steps that a rotating offer sells: one with an authored price, and others paid in
 * tickets, with fixed extra amounts or the current stage's energy. Each step makes its offer from
 * the rotation's template through GetOverrideCopy, then CopyDoubleFirstPurchase. Ticket steps read
 * their remaining uses from the currency pocket, and Reset refills it. Prices are cached when
 * first asked for; when the stage changes, HandleOfferChanged rebuilds them, updates the existing
 * offer and then signals the change.
 */
#include "Entities/Economy/Periodic/PeriodicOfferVariants.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Economy/OfferDecorators.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/CurrencySystem/CurrencyPocketRegen.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Entities {

REFLECT(PeriodicOfferVariant, ABasePeriodicOfferVariant<>) {
    type.FormerName("Entities.Economy.Offers.Variants.PeriodicOfferVariant");
    FIELD(_RewardGenerator).Json("Reward");
    FIELD(_VisualBundleOverride).Json("Visual");
    FIELD(_DoubleFirstPurchase).Json("DoubleFirstPurchase");
}

REFLECT(RegenCurrencyPeriodicOfferVariant, AOfferVariant<>) {
    FIELD(_LinkedRegenCurrency).Json("Currency");
    FIELD(_Price).Json("RegenPrice").Min(0);
    FIELD(_AdditionalCurrencies).Json("AdditionalCrcs");
    FIELD(_RewardGenerator).Json("Reward");
    FIELD(_VisualBundleOverride).Json("Visual");
    FIELD(_DoubleFirstPurchase).Json("DoubleFirstPurchase");
}

REFLECT(ARegenCurrencyPeriodicOfferVariant, AOfferVariant<>) {
    FIELD(_LinkedRegenCurrency).Json("Currency");
    FIELD(_Price).Json("RegenPrice").Min(0);
    FIELD(_RewardGenerator).Json("Reward");
    FIELD(_VisualBundleOverride).Json("Visual");
    FIELD(_DoubleFirstPurchase).Json("DoubleFirstPurchase");
}

// The ticket fields come from the parent's registration; only the energy currency is added here.
REFLECT(ARegenAndEnergyPeriodicOfferVariant, ARegenCurrencyPeriodicOfferVariant) {
    FIELD(_EnergyCurrency).Json("EnergyCrc");
}

REFLECT(RegenAndEnergyPeriodicOfferVariant, ARegenAndEnergyPeriodicOfferVariant) {}

namespace {

/// The ticket pocket, when there is one of whole numbers.
Weak<CurrencyPocket> TicketPocket(const Ref<CurrencyDefinitionRegenInt>& currency) {
    if (!currency) return nullptr;
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    if (!currencies) return nullptr;
    const Weak<CurrencyPocket> pocket = currencies->GetCurrencyPocket(currency);
    // The balance serves as a count of uses, so a pocket that can hold fractions is treated like a
    // missing one.
    return pocket && pocket->Definition()->IsWhole() ? pocket : nullptr;
}

/// The end of a period gives the tickets back: their authored maximum, and a refill of the step under way.
void RefillTickets(const Ref<CurrencyDefinitionRegenInt>& currency) {
    if (!currency) return;
    // Comes before the refill, so that ForceRegenerate works with the restored base values and not
    // with a maximum changed during the period.
    currency->ResetBaseValues();
    // Without a pocket that regenerates there is nothing to refill, but the base values have been
    // reset all the same.
    if (const auto regen = Cast<CurrencyPocketRegen>(TicketPocket(currency))) regen->ForceRegenerate();
}

}  // namespace

Ref<Entities::OfferDefinition> IPeriodicOfferVariant::GetOverrideCopy(
    const Ref<Economy::IOfferDefinition>& offerTemplate, const IPeriodicOfferVariant& variant) {
    // Callers pass the null result on to CopyDoubleFirstPurchase, which accepts it.
    if (!offerTemplate) return nullptr;
    Ref<OfferVisualBundle> visuals = offerTemplate->VisualBundle();
    // A step may have a look of its own where the rotating offer has none.
    if (const SimpleOfferVisualBundleOverride* change = variant.VisualBundleOverride())
        visuals = (visuals ? visuals : New<OfferVisualBundle>())->GetOverridenBundle(change);
    const Ref<OfferDynamicData> dynamic = offerTemplate->DynamicData();
    // Each step gets dynamic data of its own. If it shared the template's, the first-purchase flag
    // set by CopyDoubleFirstPurchase for one step would show up on the others.
    return New<Entities::OfferDefinition>(
        variant.OfferID(), variant.GetPricingData(), variant.RewardGenerator(), offerTemplate->ClaimMetaData(), visuals,
        New<OfferDynamicData>(dynamic ? dynamic->DurationTimerID() : "", false), offerTemplate->AvailabilityFunc());
}

void IPeriodicOfferVariant::CopyDoubleFirstPurchase(const Ref<Entities::OfferDefinition>& offer,
                                                    const IPeriodicOfferVariant& variant, bool doubleFirstPurchase) {
    if (!offer) return;
    // Set in both cases; the rest concerns only the badge of a step that does double.
    offer->DynamicData()->SetDoubleFirstPurchase(doubleFirstPurchase);
    const SimpleOfferVisualBundleOverride* change = variant.VisualBundleOverride();
    if (!doubleFirstPurchase || !change) return;
    for (const Ref<OfferDecoratorConfig>& config : change->Decorators()) {
        // Empty entries and other decorators are passed over. A first-time decorator whose context
        // is of another type does not end the search; the first one with a fitting context does.
        if (!config || !Cast<FirstTimePurchaseDecorator>(config->Decorator())) continue;
        if (const auto context = Cast<FirstTimePurchaseDecoratorContext>(config->Context())) {
            context->SetOfferID(variant.OfferID());
            return;
        }
    }
}

Ref<Economy::IOfferDefinition> PeriodicOfferVariant::CreateOfferDefinition(
    const Ref<Economy::IOfferDefinition>& offerTemplate) {
    const Ref<Entities::OfferDefinition> offer = GetOverrideCopy(offerTemplate, *this);
    CopyDoubleFirstPurchase(offer, *this, _DoubleFirstPurchase);
    return offer;
}

int RegenCurrencyPeriodicOfferVariant::UsageCountLimit() const {
    return _LinkedRegenCurrency ? _LinkedRegenCurrency->RegenMax() : 0;
}

const PricingData& RegenCurrencyPeriodicOfferVariant::GetPricingData() const {
    // The list is built once and never refreshed in this class. One ticket price and two
    // additional currencies give three entries, tickets first.
    if (!_pricingDataCache) {
        std::vector<CurrencyAmountField> prices;
        prices.emplace_back(CurrencyAmountInt(_LinkedRegenCurrency, _Price));
        prices.insert(prices.end(), _AdditionalCurrencies.begin(), _AdditionalCurrencies.end());
        _pricingDataCache.emplace(std::move(prices));
    }
    return *_pricingDataCache;
}

// The purchase count is ignored because buying spends tickets, which already lowers the balance: 5
// tickets mean 5 uses, whatever was bought before. A missing pocket reads as used up.
int RegenCurrencyPeriodicOfferVariant::GetRemainingUsagesCount(int) const {
    const Weak<CurrencyPocket> pocket = TicketPocket(_LinkedRegenCurrency);
    return pocket ? pocket->Value() : 0;
}

void RegenCurrencyPeriodicOfferVariant::Reset() {
    AOfferVariant<Economy::IOfferDefinition>::Reset();
    RefillTickets(_LinkedRegenCurrency);
}

Ref<Economy::IOfferDefinition> RegenCurrencyPeriodicOfferVariant::CreateOfferDefinition(
    const Ref<Economy::IOfferDefinition>& offerTemplate) {
    const Ref<Entities::OfferDefinition> offer = GetOverrideCopy(offerTemplate, *this);
    CopyDoubleFirstPurchase(offer, *this, _DoubleFirstPurchase);
    return offer;
}

void ARegenCurrencyPeriodicOfferVariant::Reset() {
    AOfferVariant<Economy::IOfferDefinition>::Reset();
    RefillTickets(_LinkedRegenCurrency);
}

// Without a ticket currency this gives 0 while GetRemainingUsagesCount gives 99999, so a limit of
// 0 must not be read as used up here.
int ARegenCurrencyPeriodicOfferVariant::UsageCountLimit() const {
    return _LinkedRegenCurrency ? _LinkedRegenCurrency->RegenMax() : 0;
}

// RefreshPrices rebuilds the value inside the same optional, so do not hold on to single amounts
// taken from the result across a stage change.
const PricingData& ARegenCurrencyPeriodicOfferVariant::GetPricingData() const {
    if (!_pricingDataCache) {
        std::vector<CurrencyAmountField> prices;
        UpdatePrices(prices);
        _pricingDataCache.emplace(std::move(prices));
    }
    return *_pricingDataCache;
}

// A missing pocket means unlimited uses here, where RegenCurrencyPeriodicOfferVariant answers 0.
int ARegenCurrencyPeriodicOfferVariant::GetRemainingUsagesCount(int) const {
    const Weak<CurrencyPocket> pocket = TicketPocket(_LinkedRegenCurrency);
    return pocket ? pocket->Value() : UNLIMITED_USAGES;
}

Ref<Economy::IOfferDefinition> ARegenCurrencyPeriodicOfferVariant::CreateOfferDefinition(
    const Ref<Economy::IOfferDefinition>& offerTemplate) {
    const Ref<Entities::OfferDefinition> offer = GetOverrideCopy(offerTemplate, *this);
    CopyDoubleFirstPurchase(offer, *this, _DoubleFirstPurchase);
    return offer;
}

// With a price of 1 ticket and a stage that costs 6 energy, the list is 1 ticket, then 6 energy.
// Without a ticket currency the first entry is left out.
void ARegenCurrencyPeriodicOfferVariant::UpdatePrices(std::vector<CurrencyAmountField>& prices) const {
    if (_LinkedRegenCurrency) prices.emplace_back(CurrencyAmountInt(_LinkedRegenCurrency, _Price));
    FillAdditionalCurrencies(prices);
}

void ARegenCurrencyPeriodicOfferVariant::RefreshPrices() {
    // Nobody has asked for a price yet, so there is none to correct; the first GetPricingData will
    // use the stage of that moment.
    if (!_pricingDataCache) return;
    std::vector<CurrencyAmountField> prices;
    UpdatePrices(prices);
    _pricingDataCache.emplace(std::move(prices));
    // The offer keeps a price of its own, so that a view that holds it sees the new one without a new offer.
    if (const auto offer = OfferDefinitionAs<Entities::OfferDefinition>()) {
        // The new price goes in before the signal, because listeners read the offer when it fires.
        offer->SetPricingData(*_pricingDataCache);
        offer->OnStateChangedSignal().Dispatch();
    }
}

void ARegenAndEnergyPeriodicOfferVariant::HandleOfferChanged() {
    // The prices must be new before the signal goes out: the provider answers it by announcing its
    // state, and whoever hears that reads the price.
    RefreshPrices();
    _onOfferChanged.Dispatch();
}

void RegenAndEnergyPeriodicOfferVariant::Enable(const std::string& baseOfferID, const Ref<IBaseOffer>& offerTemplate,
                                                ABaseOfferDefinitionProvider<>& provider) {
    // The base is enabled first, since the arrival of the world manager leads to
    // HandleOfferChanged, which works on the step's offer and alerts the provider.
    ARegenAndEnergyPeriodicOfferVariant::Enable(baseOfferID, offerTemplate, provider);
    AGame::OnServiceWeak<WorldManager>({this, &RegenAndEnergyPeriodicOfferVariant::OnWorldManager});
}

void RegenAndEnergyPeriodicOfferVariant::Disable() {
    ARegenAndEnergyPeriodicOfferVariant::Disable();
    // Only one of the two can be outstanding: the listener on a manager that has arrived, or the
    // request for one that has not. The request must be cancelled, or it would hook up a disabled
    // step later.
    if (_worldManager) {
        _worldManager->CurrentStageChangedSignal.RemoveListener(
            this, &RegenAndEnergyPeriodicOfferVariant::HandleOfferChanged);
    } else {
        AGame::CancelOnServiceWeak<WorldManager>({this, &RegenAndEnergyPeriodicOfferVariant::OnWorldManager});
    }
    _worldManager = nullptr;
}

void RegenAndEnergyPeriodicOfferVariant::OnWorldManager(Weak<WorldManager> worldManager) {
    if (!worldManager) return;
    _worldManager = worldManager;
    worldManager->CurrentStageChangedSignal.AddListener(this, &RegenAndEnergyPeriodicOfferVariant::HandleOfferChanged);
    // Prices built before the manager was known hold no energy amount, so they are refreshed now
    // and not at the next change of stage.
    HandleOfferChanged();
}

std::vector<CurrencyAmountField>& RegenAndEnergyPeriodicOfferVariant::FillAdditionalCurrencies(
    std::vector<CurrencyAmountField>& destList) const {
    // Until the world manager arrives the step costs its tickets alone, and a missing energy
    // currency goes unnoticed because GetEnergyCost is not reached.
    if (!_worldManager) return destList;
    const Ref<StageInstance> stage = _worldManager->GetCurrentStage();
    // With a manager but no current stage, an energy entry of 0 is still added.
    destList.emplace_back(GetEnergyCost(stage.Get()));
    return destList;
}

CurrencyAmount RegenAndEnergyPeriodicOfferVariant::GetEnergyCost(const StageInstance* stage) const {
    // Tested before the stage, so that the error also appears on stages that cost nothing. The
    // exception passes through GetPricingData to whoever asked for the price.
    if (!EnergyCurrency()) throw Exception("{} has no energy currency", OfferID());
    // Needs a stage, a campaign definition and the global data that holds the cost table; if one
    // of them is missing, the cost is 0.
    if (stage && Cast<CampaignStageDefinition>(stage->Definition()) && GameplayGlobalData::HasInstance()) {
        return {EnergyCurrency(),
                double(GameplayGlobalData::GetStageEnergyCostConfig().GetEnergyCostForStage(stage->StageIndex()))};
    }
    return {EnergyCurrency(), 0};
}

}  // namespace Entities
