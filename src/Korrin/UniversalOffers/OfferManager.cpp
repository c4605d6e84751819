/*
 * Answers offer lookups by walking the providers and handlers in list order, and passes purchase
 * results from the handlers on to the game and the analytics. Loading clears the sale triggers,
 * initializes the providers, then initializes each handler and starts listening to it. From then
 * on a handler's signal reaches the manager, which raises its own, and the analytics module
 * listens to that one. OnDestroy takes the handlers down before the providers. The manager's
 * definition and provider lookups answer null or an empty list while there is no translator.
 */
#include "Korrin/UniversalOffers/OfferManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/CurrencySystem/CurrencyAnalytics.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/UniversalOffers/Handlers/ARealCurrencyOfferHandler.h"
#include "Korrin/UniversalOffers/Sales/SaleTriggers.h"
#include "Korrin/Utils/Extensions/ComponentExtensions.h"

namespace Korrin {

REFLECT(OfferDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(OfferManager, ALoadableServiceManager<>) {
    FIELD(_OfferHandlers).Alias("_PurchaseHandlers").Alias("_PurchaseControllers");
}

REFLECT(OfferProviderAvailabilityCondition, ACompoundCondition) {
    type.JsonName("OffAvailCond");
    FIELD(_OfferProviders).Json("Offers");
}

REFLECT(OffersAnalyticsModule, AAnalyticsModule) {}

// Works on a copy of the definitions, so dropping the null entries leaves the translator's own
// list as it was and keeps the order. Callers rely on this and dereference each provider without a
// check.
std::vector<Ref<ABaseOfferDefinitionProvider<>>> OfferDefinitionsTranslator::Providers() const {
    std::vector<Ref<ABaseOfferDefinitionProvider<>>> providers = Definitions();
    std::erase(providers, nullptr);
    return providers;
}

Ref<ABaseOfferDefinitionProvider<>> OfferDefinitionsTranslator::TryGetOfferProvider(const std::string& offerID) const {
    for (const Ref<ABaseOfferDefinitionProvider<>>& provider : Providers()) {
        if (provider->ContainsOffer(offerID)) return provider;
    }
    return nullptr;
}

Ref<IBaseOffer> OfferDefinitionsTranslator::TryGetOfferDefinition(const std::string& offerID,
                                                                  const OfferFilter& filter) const {
    for (const Ref<ABaseOfferDefinitionProvider<>>& provider : Providers()) {
        // A null answer only moves the search on to the next provider. TryGetOfferProvider takes
        // no filter and stops at the first provider that contains the id, so the two can settle on
        // different providers for the same id.
        if (Ref<IBaseOffer> offer = provider->TryGetOffer(offerID, filter)) return offer;
    }
    return nullptr;
}

std::vector<Ref<IBaseOffer>> OfferDefinitionsTranslator::GetOfferDefinitions(const OfferFilter& filter) const {
    std::vector<Ref<IBaseOffer>> offers;
    // The providers fill one shared vector in turn, which gives the result their list order.
    // Nothing is merged here, so an offer that two providers add is listed twice.
    for (const Ref<ABaseOfferDefinitionProvider<>>& provider : Providers()) provider->PopulateAllOffers(offers, filter);
    return offers;
}

Ref<IBaseOffer> OfferDefinitionsTranslator::TryGetOfferByProductID(const std::string& productID,
                                                                   const OfferFilter& filter) const {
    for (const Ref<ABaseOfferDefinitionProvider<>>& provider : Providers()) {
        if (Ref<IBaseOffer> offer = provider->TryGetOfferByProductID(productID, filter)) return offer;
    }
    return nullptr;
}

namespace {

// Looked up again on each call and not kept, so callers must test the result before they use it.
Weak<OfferDefinitionsTranslator> Translator() {
    return OfferDefinitionsTranslator::Instance();
}

}  // namespace

Ref<IBaseOffer> OfferManager::TryGetDefinition(const std::string& offerID) const {
    // The null becomes an empty filter, which selects the overload below and lets it search
    // without a restriction.
    return TryGetDefinition(offerID, nullptr);
}

Ref<IBaseOffer> OfferManager::TryGetDefinition(const std::string& offerID, const OfferFilter& filter) const {
    const Weak<OfferDefinitionsTranslator> translator = Translator();
    return translator ? translator->TryGetOfferDefinition(offerID, filter) : nullptr;
}

std::vector<Ref<IBaseOffer>> OfferManager::GetDefinitions(const OfferFilter& filter) const {
    const Weak<OfferDefinitionsTranslator> translator = Translator();
    return translator ? translator->GetOfferDefinitions(filter) : std::vector<Ref<IBaseOffer>>();
}

std::vector<Ref<ABaseOfferDefinitionProvider<>>> OfferManager::GetDefinitionProviders(
    const std::function<bool(const ABaseOfferDefinitionProvider<>&)>& filter) const {
    const Weak<OfferDefinitionsTranslator> translator = Translator();
    if (!translator) return {};
    std::vector<Ref<ABaseOfferDefinitionProvider<>>> providers = translator->Providers();
    // The list is already this call's own copy, so it can be trimmed in place. The filter takes a
    // reference, which is sound because Providers has dropped the nulls.
    if (filter) std::erase_if(providers, [&](const auto& provider) { return !filter(*provider); });
    return providers;
}

Ref<ABaseOfferDefinitionProvider<>> OfferManager::TryGetOfferProvider(const std::string& offerID) const {
    const Weak<OfferDefinitionsTranslator> translator = Translator();
    return translator ? translator->TryGetOfferProvider(offerID) : nullptr;
}

Weak<AOfferHandler<>> OfferManager::TryGetPurchaseHandler(const IBaseOffer* offer) const {
    for (const Weak<AOfferHandler<>>& handler : _OfferHandlers) {
        // The handler is tested for null but the offer is not, so IsCompatibleWith has to cope
        // with whatever pointer the caller passes.
        if (handler && handler->IsCompatibleWith(offer)) return handler;
    }
    return nullptr;
}

Ref<IBaseOffer> OfferManager::TryGetOngoingOfferPurchase(const std::string& productID,
                                                         const OfferFilter& filter) const {
    for (const Weak<AOfferHandler<>>& handler : _OfferHandlers) {
        // The handler may be null here, since a dynamic_cast of a null pointer gives null and the
        // helper then answers null. An offer that the filter rejects does not end the search: a
        // later handler may have a purchase of the same product under way for another offer.
        Ref<IBaseOffer> offer = OngoingPurchaseOf(handler.Get(), productID);
        if (offer && (!filter || filter(*offer))) return offer;
    }
    return nullptr;
}

Ref<IBaseOffer> OfferManager::OngoingPurchaseOf(const AOfferHandler<>* handler, const std::string& productID) {
    const auto* store = dynamic_cast<const ABaseRealCurrencyOfferHandler*>(handler);
    return store ? store->TryGetOngoingPurchase(productID) : nullptr;
}

void OfferManager::OnWake() {
    // Get-or-add keeps an object that already carries the module from gaining a second one, which
    // would report each purchase twice.
    ComponentExtensions::GetOrAddComponent<OffersAnalyticsModule>(*this);
    ALoadableServiceManager::OnWake();
}

Task<> OfferManager::LoadRoutine(ProgressCallback) {
    // A sale is never live from an earlier run: its owners switch it on again when they know their state.
    if (const Weak<SaleTriggerDefinitionsTranslator> triggers = SaleTriggerDefinitionsTranslator::Instance()) {
        for (const Ref<SaleTriggerDefinition>& trigger : triggers->Definitions()) {
            if (trigger) trigger->Clear();
        }
    }
    if (const Weak<OfferDefinitionsTranslator> translator = Translator()) {
        // Runs after the triggers are cleared, so no provider starts up against a sale left on
        // from before, and ahead of the handlers, which therefore start with the providers
        // initialized.
        for (const Ref<ABaseOfferDefinitionProvider<>>& provider : translator->Providers()) provider->Initialize(this);
    }
    for (const Weak<AOfferHandler<>>& handler : _OfferHandlers) {
        if (!handler) continue;
        handler->Initialize();
        // Listening begins once Initialize has returned, so what a handler raises during its own
        // start-up is not passed on.
        handler->OfferPurchased.AddListener(this, &OfferManager::OnOfferPurchased);
        handler->OfferPurchaseFailed.AddListener(this, &OfferManager::OnOfferFailed);
    }
    // Nothing above awaits, so the set-up runs through without a pause. This statement is what
    // makes the function a coroutine.
    co_return;
}

void OfferManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<IPurchasingManager, ITimerManager>();
    for (const Weak<AOfferHandler<>>& handler : _OfferHandlers) {
        // Each handler names the services it needs itself, so a new kind of handler calls for no
        // change here.
        if (handler) handler->PopulateDependencies(dependencies);
    }
}

void OfferManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    for (const Weak<AOfferHandler<>>& handler : _OfferHandlers) {
        if (!handler) continue;
        // The listeners go before Disable, so whatever a handler raises while it shuts down no
        // longer reaches the game or the analytics.
        handler->OfferPurchaseFailed.RemoveListener(this, &OfferManager::OnOfferFailed);
        handler->OfferPurchased.RemoveListener(this, &OfferManager::OnOfferPurchased);
        handler->Disable();
    }
    if (const Weak<OfferDefinitionsTranslator> translator = Translator()) {
        for (const Ref<ABaseOfferDefinitionProvider<>>& provider : translator->Providers()) provider->Disable();
    }
}

// LoadRoutine registers a pointer to this virtual method, so a subclass's override runs in its
// place. An override that does not call this one keeps OfferPurchased from being raised, and the
// analytics module then hears of no purchase.
void OfferManager::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) {
    OfferPurchased.Dispatch(offer, context);
}

void OfferManager::OnOfferFailed(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) {
    OfferFailed.Dispatch(offer, context);
}

void OffersAnalyticsModule::RegisterListeners() {
    AGame::OnServiceWeak<OfferManager>({this, &OffersAnalyticsModule::OnManagerReady});
}

void OffersAnalyticsModule::OnManagerReady(const Weak<OfferManager>& manager) {
    if (manager) manager->OfferPurchased.AddListener(this, &OffersAnalyticsModule::OnOfferPurchased);
}

void OffersAnalyticsModule::OnDestroy() {
    // The game or the manager may be gone before this module is, and then there is no signal left
    // to leave.
    if (AGame::HasInstance()) {
        if (const Weak<OfferManager> manager = AGame::TryGetService<OfferManager>())
            manager->OfferPurchased.RemoveListener(this, &OffersAnalyticsModule::OnOfferPurchased);
    }
    AAnalyticsModule::OnDestroy();
}

// Each purchase reports its offer id and pricing type; what follows depends on that type, and
// types without a case add nothing more. The offer must not be null, while the context and its
// product may be.
void OffersAnalyticsModule::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) {
    AnalyticsEvent& event = LogEvent(EVENT_OFFER_PURCHASE_COMPLETED)
                                .Param(PARAM_OFFER_ID, offer->OfferID())
                                .Param(PARAM_OFFER_PRICE_TYPE_ID, EnumName(offer->GetPricingType()));
    switch (offer->GetPricingType()) {
        case PricingType::VirtualCurrency:
            // An empty price converts to false, and the event then carries no currency spent.
            if (const CurrencyAmount price = offer->Price()) CurrencyAnalytics::ParamCurrencySpent(event, price);
            break;
        case PricingType::RealCurrency: {
            event.Param(PARAM_OFFER_PRODUCT_ID, offer->GetProductID().ID());
            const std::string transaction = context && context->Product() ? context->Product()->TransactionID : "";
            // Without a transaction id the event still carries the product id, but neither of the
            // two parts.
            if (transaction.empty()) break;
            event.Param(PARAM_TRANSACTION_ID_PT1, transaction.substr(0, TRANSACTION_ID_PART));
            // An id of 130 characters gives parts of 100 and 30; one of 40 gives the whole id and
            // an empty second part. The size test is needed because substr throws when it starts
            // beyond the end of the string.
            event.Param(PARAM_TRANSACTION_ID_PT2,
                        transaction.size() > TRANSACTION_ID_PART ? transaction.substr(TRANSACTION_ID_PART) : "");
            break;
        }
        default: break;
    }
}

}  // namespace Korrin
