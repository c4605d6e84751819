#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinitionProvider.h"

namespace Korrin {

namespace Detail {
/// The provider that the offer definitions translator finds for the offer, or null.
Ref<ABaseOfferDefinitionProvider<>> ProviderOfOffer(const std::string& offerID);
}  // namespace Detail

template <class TOffer>
class AOfferInstance;

/// A saved pointer to an offer of kind TDefinition inside a provider: the provider's saved id and the offer's. It
/// finds the offer again on first use.
template <class TDefinition = IBaseOffer>
class OfferDefinitionReference {
public:
    REFLECTED_STRUCT_TEMPLATE(OfferDefinitionReference, void) {
        FIELD(_Provider).Json("Provider");
        FIELD(_OfferID).Json("Offer");
    }

    OfferDefinitionReference(Ref<ABaseOfferDefinitionProvider<>> provider, std::string offerID)
        : _Provider(std::move(provider)), _OfferID(std::move(offerID)) {}
    OfferDefinitionReference(Ref<ABaseOfferDefinitionProvider<>> provider, const Ref<TDefinition>& definition)
        : _Provider(std::move(provider)),
          _OfferID(definition ? definition->OfferID() : std::string()),
          _definition(definition) {}

    /// Through the provider that the offer definitions translator finds for the offer; none when there is none.
    static OfferDefinitionReference GenerateReference(const Ref<TDefinition>& definition) {
        return {definition ? Detail::ProviderOfOffer(definition->OfferID()) : nullptr, definition};
    }
    static OfferDefinitionReference GenerateReference(const std::string& offerID) {
        return {Detail::ProviderOfOffer(offerID), offerID};
    }

    const Ref<ABaseOfferDefinitionProvider<>>& Provider() const { return _Provider; }
    const std::string& OfferID() const { return _OfferID; }
    /// Null without a provider, or while the provider does not have the offer; a failed lookup is asked again.
    Ref<TDefinition> Definition() const {
        if (!_definition && _Provider) _definition = _Provider->template TryGetOffer<TDefinition>(_OfferID);
        return _definition;
    }
    operator Ref<TDefinition>() const { return Definition(); }

private:
    // Only an offer instance holds one that is still to be read from JSON.
    template <class>
    friend class AOfferInstance;
    OfferDefinitionReference() = default;

    Ref<ABaseOfferDefinitionProvider<>> _Provider;
    std::string _OfferID;
    mutable Ref<TDefinition> _definition;
};

/// An offer made at run time with a reward of its own, which it keeps (also in saves) until it is claimed.
/// AOfferInstance<TOffer> is one made from an offer of kind TOffer, which it finds again through a saved reference.
template <class TOffer = void>
class AOfferInstance;

template <>
class AOfferInstance<> : public virtual IBaseOfferInstance {
    REFLECTED(AOfferInstance);

public:
    /// For reading from JSON.
    AOfferInstance() = default;
    explicit AOfferInstance(Ref<IRewardInstance> rewardInstance) : _RewardInstance(std::move(rewardInstance)) {}

    Ref<IRewardInstance> RewardInstance() const override { return _RewardInstance; }
    Signal<>& OnStateChangedSignal() override { return _onStateChangedSignal; }

protected:
    bool IsRewardClaimed() const;
    /// What an instance reads when its offer cannot be found: not for sale.
    static const PricingData& Unpriced();

private:
    Ref<IRewardInstance> _RewardInstance;
    Signal<> _onStateChangedSignal;
};

template <class TOffer>
class AOfferInstance : public AOfferInstance<> {
    REFLECTED_TEMPLATE(AOfferInstance, AOfferInstance<>) { FIELD(_OfferReference).Json("DefRef"); }

    /// For reading from JSON.
    AOfferInstance() = default;
    AOfferInstance(const Ref<TOffer>& offerDefinition, Ref<IRewardInstance> rewardInstance)
        : AOfferInstance<>(std::move(rewardInstance)),
          _OfferReference(OfferDefinitionReference<TOffer>::GenerateReference(offerDefinition)) {}

    /// Null when the offer can no longer be found.
    Ref<TOffer> OfferDefinition() const { return _OfferReference.Definition(); }
    const OfferDefinitionReference<TOffer>& OfferReference() const { return _OfferReference; }

    // Each reads the offer it was made from; none when that can no longer be found.
    Ref<IBaseOffer> BaseOfferDefinition() const override { return OfferDefinition(); }
    std::string OfferID() const override {
        const Ref<TOffer> definition = OfferDefinition();
        return definition ? definition->OfferID() : _OfferReference.OfferID();
    }
    PricingType GetPricingType() const override { return GetPricingData().GetPricingType(); }
    ProductID GetProductID() const override { return GetPricingData().GetProductID(); }
    [[deprecated("Use Prices instead")]] CurrencyAmount Price() const override { return GetPricingData().Price(); }
    std::vector<CurrencyAmount> Prices() const override { return GetPricingData().Prices(); }
    const PricingData& GetPricingData() const override {
        const Ref<TOffer> definition = OfferDefinition();
        return definition ? definition->GetPricingData() : Unpriced();
    }
    /// The offer's availability, while the reward has not been claimed.
    bool IsAvailable() const override {
        const Ref<TOffer> definition = OfferDefinition();
        return definition && definition->IsAvailable() && !IsRewardClaimed();
    }

private:
    OfferDefinitionReference<TOffer> _OfferReference;
};

}  // namespace Korrin
