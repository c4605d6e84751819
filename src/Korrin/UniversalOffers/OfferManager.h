#pragma once

#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinitionProvider.h"
#include "Korrin/UniversalOffers/Handlers/AOfferHandler.h"
#include "Korrin/UniversalOffers/Handlers/ARealCurrencyOfferHandler.h"

namespace Korrin {

/// Every offer provider, in an order that every lookup follows: the first provider that answers wins.
class OfferDefinitionsTranslator final
    : public ADefinitionsTranslator<ABaseOfferDefinitionProvider<>, OfferDefinitionsTranslator,
                                    InvalidatedOfferDefinitionProvider> {
    REFLECTED(OfferDefinitionsTranslator);

public:
    /// The first provider that has the offer, or null.
    Ref<ABaseOfferDefinitionProvider<>> TryGetOfferProvider(const std::string& offerID) const;
    Ref<IBaseOffer> TryGetOfferDefinition(const std::string& offerID, const OfferFilter& filter = nullptr) const;
    /// The same among the providers of TDefinitions.
    template <class TDefinition>
    Ref<TDefinition> TryGetOfferDefinition(const std::string& offerID) const {
        for (const Ref<ABaseOfferDefinitionProvider<>>& provider : Providers()) {
            if (!dynamic_cast<const ABaseOfferDefinitionProvider<TDefinition>*>(provider.Get())) continue;
            if (Ref<TDefinition> offer = provider->TryGetOffer<TDefinition>(offerID)) return offer;
        }
        return nullptr;
    }
    std::vector<Ref<IBaseOffer>> GetOfferDefinitions(const OfferFilter& filter = nullptr) const;
    /// The offers that the providers of TDefinitions hold and the filter passes, providers in list order.
    template <class TDefinition>
    std::vector<Ref<TDefinition>> GetOfferDefinitions(
        const std::function<bool(const TDefinition&)>& filter = nullptr) const {
        std::vector<Ref<TDefinition>> offers;
        for (const Ref<ABaseOfferDefinitionProvider<>>& provider : Providers()) {
            if (dynamic_cast<const ABaseOfferDefinitionProvider<TDefinition>*>(provider.Get()))
                provider->PopulateAllOffers<TDefinition>(offers, filter);
        }
        return offers;
    }
    /// The first provider, in list order, that sells the product as an offer that the filter passes; or null.
    Ref<IBaseOffer> TryGetOfferByProductID(const std::string& productID, const OfferFilter& filter = nullptr) const;
    /// Present providers only.
    std::vector<Ref<ABaseOfferDefinitionProvider<>>> Providers() const;
};

/// The universal offers' service: it brings the providers and the pricing handlers up and down, finds a handler for
/// an offer, and raises OfferPurchased once for every granted purchase.
class OfferManager : public ALoadableServiceManager<OfferManager> {
    REFLECTED(OfferManager);

public:
    Ref<IBaseOffer> TryGetDefinition(const std::string& offerID) const;
    template <class TDefinition>
    Ref<TDefinition> TryGetDefinition(const std::string& offerID) const {
        const Weak<OfferDefinitionsTranslator> translator = OfferDefinitionsTranslator::Instance();
        return translator ? translator->TryGetOfferDefinition<TDefinition>(offerID) : nullptr;
    }
    Ref<IBaseOffer> TryGetDefinition(const std::string& offerID, const OfferFilter& filter) const;
    std::vector<Ref<IBaseOffer>> GetDefinitions(const OfferFilter& filter = nullptr) const;
    template <class TDefinition>
    std::vector<Ref<TDefinition>> GetDefinitions(
        const std::function<bool(const TDefinition&)>& filter = nullptr) const {
        const Weak<OfferDefinitionsTranslator> translator = OfferDefinitionsTranslator::Instance();
        return translator ? translator->GetOfferDefinitions<TDefinition>(filter) : std::vector<Ref<TDefinition>>();
    }
    std::vector<Ref<ABaseOfferDefinitionProvider<>>> GetDefinitionProviders(
        const std::function<bool(const ABaseOfferDefinitionProvider<>&)>& filter = nullptr) const;
    template <class TProvider>
    std::vector<Ref<TProvider>> GetDefinitionProviders(
        const std::function<bool(const TProvider&)>& filter = nullptr) const {
        std::vector<Ref<TProvider>> found;
        for (const Ref<ABaseOfferDefinitionProvider<>>& provider : GetDefinitionProviders()) {
            Ref<TProvider> typed = Cast<TProvider>(provider);
            if (typed && (!filter || filter(*typed))) found.push_back(std::move(typed));
        }
        return found;
    }
    Ref<ABaseOfferDefinitionProvider<>> TryGetOfferProvider(const std::string& offerID) const;

    /// The first handler, in authored order, that pays for the offer; or null.
    Weak<AOfferHandler<>> TryGetPurchaseHandler(const IBaseOffer* offer) const;
    /// The same among the handlers of one kind of offer.
    template <class TOfferInstance>
    Weak<AOfferHandler<TOfferInstance>> TryGetPurchaseHandler(const TOfferInstance* offer) const {
        for (const Weak<AOfferHandler<>>& handler : _OfferHandlers) {
            if (!handler) continue;
            auto* typed = dynamic_cast<AOfferHandler<TOfferInstance>*>(handler.Get());
            if (typed && typed->IsCompatibleWith(offer)) return Weak<AOfferHandler<TOfferInstance>>(typed);
        }
        return nullptr;
    }
    /// The offer of a store purchase that a real-currency handler has started and not yet seen end, of the first
    /// handler whose offer the filter passes; or null.
    Ref<IBaseOffer> TryGetOngoingOfferPurchase(const std::string& productID, const OfferFilter& filter = nullptr) const;
    /// The same among the real-currency handlers of that kind of offer.
    template <class TOffer>
    Ref<TOffer> TryGetOngoingOfferPurchase(const std::string& productID) const {
        for (const Weak<AOfferHandler<>>& handler : _OfferHandlers) {
            const auto* typed = dynamic_cast<const ARealCurrencyOfferHandler<TOffer>*>(handler.Get());
            if (!typed) continue;
            if (Ref<TOffer> offer = typed->TryGetOngoingPurchase(productID)) return offer;
        }
        return nullptr;
    }
    const std::vector<Weak<AOfferHandler<>>>& OfferHandlers() const { return _OfferHandlers; }

    /// Once per granted purchase; for a real-money offer, when the store reports it claimed.
    Signal<Ref<IBaseOffer>, Ref<PurchaseContext>> OfferPurchased;
    /// When a handler reports a failure that the game should act on, such as missing funds.
    Signal<Ref<IBaseOffer>, Ref<PurchaseContext>> OfferFailed;

protected:
    /// The purchases are always reported: the analytics module comes with the service.
    void OnWake() override;
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnDestroy() override;
    /// A subclass may act first, then call this.
    virtual void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);

private:
    void OnOfferFailed(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    /// Null for a handler that is not a real-currency one.
    static Ref<IBaseOffer> OngoingPurchaseOf(const AOfferHandler<>* handler, const std::string& productID);

    std::vector<Weak<AOfferHandler<>>> _OfferHandlers;
};

/// Holds when all, or any, of its providers are available.
class OfferProviderAvailabilityCondition final : public ACompoundCondition<Ref<ABaseOfferDefinitionProvider<>>> {
    REFLECTED(OfferProviderAvailabilityCondition);

protected:
    std::span<const Ref<ABaseOfferDefinitionProvider<>>> EvaluationCollection() const override {
        return _OfferProviders;
    }
    bool EvaluationMethod(const Ref<ABaseOfferDefinitionProvider<>>& provider) const override {
        return provider && provider->IsAvailable();
    }

private:
    std::vector<Ref<ABaseOfferDefinitionProvider<>>> _OfferProviders;
};

/// Reports every granted offer purchase.
class OffersAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(OffersAnalyticsModule);

public:
    static constexpr const char* EVENT_OFFER_PURCHASE_COMPLETED = "offer_purchase_completed";
    static constexpr const char* PARAM_OFFER_ID = "offer_id";
    static constexpr const char* PARAM_OFFER_PRICE_TYPE_ID = "offer_price_type_id";
    static constexpr const char* PARAM_OFFER_PRODUCT_ID = "offer_product_id";
    static constexpr const char* PARAM_TRANSACTION_ID_PT1 = "transaction_id_pt1";
    static constexpr const char* PARAM_TRANSACTION_ID_PT2 = "transaction_id_pt2";
    /// Transaction ids can be longer than one parameter may be, so they are split here.
    static constexpr size_t TRANSACTION_ID_PART = 100;

protected:
    void RegisterListeners() override;
    void OnDestroy() override;

private:
    void OnManagerReady(const Weak<OfferManager>& manager);
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
};

}  // namespace Korrin
