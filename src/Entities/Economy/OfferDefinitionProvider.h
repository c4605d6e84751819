#pragma once

#include "Entities/Economy/OfferDefinition.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/UniversalOffers/Sales/AOfferDefinitionProvider.h"
#include "Korrin/UniversalOffers/Sales/SaleTriggers.h"

namespace Entities {

class LocalOfferManager;

/// A sale of the game's offer: its own price and a change of look, over the base offer's reward and claim. It is
/// bought while its timer runs and, like the base offer, only while its provider is available.
class ISaleVariant : public virtual IBaseSaleVariant<Economy::IOfferDefinition> {
public:
    /// Null for no change of look.
    virtual const SimpleOfferVisualBundleOverride* VisualBundleOverride() const = 0;
    /// The base offer with the sale's id, price and timer, and the base offer's look changed by the sale's. It keeps
    /// the base offer's availability, its reward, its claim and its doubling of a first purchase.
    static Ref<Entities::OfferDefinition> GetOverrideCopy(const Ref<Economy::IOfferDefinition>& baseOffer,
                                                          const ISaleVariant& variant);
};

/// One of the framework's kinds of sale, selling the game's offer.
template <class Base>
class AGameSaleVariant : public Base, public ISaleVariant {
public:
    const SimpleOfferVisualBundleOverride* VisualBundleOverride() const override { return _VisualBundleOverride.Get(); }

protected:
    using Base::CreateOfferDefinition;
    Ref<Economy::IOfferDefinition> CreateOfferDefinition(const Ref<Economy::IOfferDefinition>& offerTemplate) override {
        return GetOverrideCopy(offerTemplate, *this);
    }

    Ref<SimpleOfferVisualBundleOverride> _VisualBundleOverride;
};

/// The base of the game's providers of one offer with sales: its offers are the game's, its sales the game's kinds.
using AGameOfferDefinitionProvider = AOfferDefinitionProvider<Economy::IOfferDefinition, ISaleVariant>;

/// One authored offer of the game with its sales: a price, a reward, a look, and whether it sells only once and pays
/// double the first time.
class OfferDefinitionProvider final : public AGameOfferDefinitionProvider {
    REFLECTED(OfferDefinitionProvider);

public:
    /// A one-time offer is gone once bought, until a purchase reset later than that purchase.
    bool IsAvailable() const override;
    void Initialize(OfferManager* manager) override;
    void Disable() override;

    const Ref<ARewardGenerator>& RewardGenerator() const { return _RewardGenerator; }
    const Ref<IClaimMetaData>& ClaimMetaData() const { return _ClaimMetaData; }
    const Ref<OfferVisualBundle>& VisualBundle() const { return _VisualBundle; }
    // The look of the offer, as its bundle gives it.
    LocalizedString NameLocalized() const { return OfferVisualBundle::NameOf(_VisualBundle.Get()); }
    LocalizedString DescriptionLocalized() const { return OfferVisualBundle::DescriptionOf(_VisualBundle.Get()); }
    Ref<Sprite> Icon() const { return OfferVisualBundle::IconOf(_VisualBundle.Get()); }
    OfferDecoratorList Decorators() const { return OfferVisualBundle::DecoratorsOf(_VisualBundle.Get()); }
    LocalizationParamList LocalizationParameters() const {
        return OfferVisualBundle::LocalizationParametersOf(_VisualBundle.Get());
    }
    /// A single offer has no timer of its own.
    std::string DurationTimerID() const { return {}; }
    bool OneTimePurchase() const { return _OneTimePurchase; }
    bool DoubleFirstPurchase() const { return _DoubleFirstPurchase; }
    /// The base offer as the game's kind.
    Ref<OfferDefinition> BaseDefinition() const { return Cast<OfferDefinition>(BaseOfferDefinition()); }

    /// For tools and authored controls: one more purchase, or none, of the base offer. False without the game's
    /// offer service.
    bool RegisterOfferPurchased();
    void ResetPurchasedCount();
    /// A new base offer: the provider's id, price, reward, claim and look, available while the provider is.
    Ref<Economy::IOfferDefinition> CreateBaseDefinition() override;

private:
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    static LocalOfferManager* LocalOffers();

    Ref<ARewardGenerator> _RewardGenerator;
    Ref<OfferVisualBundle> _VisualBundle;
    Ref<IClaimMetaData> _ClaimMetaData;
    bool _OneTimePurchase = false;
    bool _DoubleFirstPurchase = false;
    Weak<OfferManager> _manager;
};

/// A sale between two dates.
class OneTimeSaleVariant final : public AGameSaleVariant<AOneTimeSaleVariant<Economy::IOfferDefinition>> {
    REFLECTED(OneTimeSaleVariant);
};

/// A sale that comes back every cycle.
class PeriodicSaleVariant final : public AGameSaleVariant<APeriodicSaleVariant<Economy::IOfferDefinition>> {
    REFLECTED(PeriodicSaleVariant);
};

/// A sale that another feature switches on, such as a season for a part of its time.
class TriggeredSaleVariant final : public AGameSaleVariant<TriggeredSaleOfferVariant<Economy::IOfferDefinition>> {
    REFLECTED(TriggeredSaleVariant);
};

}  // namespace Entities
