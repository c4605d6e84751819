#pragma once

#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinitionProvider.h"

namespace Korrin {

/// A saved pointer to an offer: its provider's id and the offer's. It finds the offer again on first use.
class OfferDefinitionReference {
public:
    REFLECTED_STRUCT(OfferDefinitionReference);

    OfferDefinitionReference() = default;
    OfferDefinitionReference(Ref<ABaseOfferDefinitionProvider<>> provider, std::string offerID)
        : _Provider(std::move(provider)), _OfferID(std::move(offerID)) {}
    OfferDefinitionReference(Ref<ABaseOfferDefinitionProvider<>> provider, const Ref<IBaseOffer>& definition);
    /// Through the provider that the offer definitions translator finds for the offer; none when there is none.
    static OfferDefinitionReference GenerateReference(const Ref<IBaseOffer>& definition);
    static OfferDefinitionReference GenerateReference(const std::string& offerID);

    const Ref<ABaseOfferDefinitionProvider<>>& Provider() const { return _Provider; }
    const std::string& OfferID() const { return _OfferID; }
    /// Null without a provider, or while the provider does not have the offer; a failed lookup is asked again.
    Ref<IBaseOffer> Definition() const;

private:
    Ref<ABaseOfferDefinitionProvider<>> _Provider;
    std::string _OfferID;
    mutable Ref<IBaseOffer> _definition;
};

/// An offer made at run time with a reward of its own, which it keeps (also in saves) until it is claimed.
template <class TOffer = void>
class AOfferInstance;

template <>
class AOfferInstance<> : public virtual IBaseOfferInstance {
    REFLECTED(AOfferInstance);

public:
    AOfferInstance() = default;
    /// Without an offer to point at: a subclass that knows its offer otherwise answers BaseOfferDefinition itself.
    explicit AOfferInstance(Ref<IRewardInstance> rewardInstance) : _RewardInstance(std::move(rewardInstance)) {}
    AOfferInstance(const Ref<IBaseOffer>& offerDefinition, Ref<IRewardInstance> rewardInstance);

    Ref<IRewardInstance> RewardInstance() const override { return _RewardInstance; }
    Signal<>& OnStateChangedSignal() override { return _onStateChangedSignal; }
    Ref<IBaseOffer> BaseOfferDefinition() const override { return _OfferReference.Definition(); }
    const OfferDefinitionReference& OfferReference() const { return _OfferReference; }

    // Each reads the offer it was made from; none when that can no longer be found.
    std::string OfferID() const override;
    PricingType GetPricingType() const override;
    ProductID GetProductID() const override;
    [[deprecated("Use Prices instead")]] CurrencyAmount Price() const override;
    std::vector<CurrencyAmount> Prices() const override;
    const PricingData& GetPricingData() const override;
    /// The offer's availability, while the reward has not been claimed.
    bool IsAvailable() const override;

private:
    Ref<IRewardInstance> _RewardInstance;
    OfferDefinitionReference _OfferReference;
    Signal<> _onStateChangedSignal;
};

/// Holds the instance as one of the offer's own kind.
template <class TOffer>
class AOfferInstance : public AOfferInstance<> {
public:
    using AOfferInstance<>::AOfferInstance;
    Ref<TOffer> OfferDefinition() const { return Cast<TOffer>(BaseOfferDefinition()); }
};

}  // namespace Korrin
