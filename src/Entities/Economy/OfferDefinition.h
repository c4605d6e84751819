/*
 * Declares the concrete offer that joins two bases: ABaseOfferDefinition, which holds the id,
 * price, availability and change signal, and the game's offer interface, through which other code
 * reads the offer. The overrides mostly forward to the first base or to the parts held here. Those
 * parts are shared references set by the constructor, and a default-constructed offer has none of
 * them, so accessors may return null.
 */
#pragma once

#include "Entities/Economy/IOffer.h"

namespace Entities {

/// The offer that providers build when the offer service starts them: an id, a price, a reward generator and a
/// look. Only the reward generator, the dynamic data and the base's part are saved.
class OfferDefinition : public ABaseOfferDefinition, public Economy::IOfferDefinition {
    REFLECTED(OfferDefinition);

public:
    // Starts with an empty id and null parts.
    OfferDefinition() : ABaseOfferDefinition("") {}
    OfferDefinition(std::string offerID, std::optional<PricingData> pricing, Ref<ARewardGenerator> rewardGenerator,
                    Ref<IClaimMetaData> claimMetaData, Ref<OfferVisualBundle> visualBundle,
                    Ref<OfferDynamicData> dynamicData, OfferAvailabilityFunc availability);

    // The framework's part.
    std::string OfferID() const override { return ABaseOfferDefinition::OfferID(); }
    // The base's name must stay in these forwarding calls: unqualified, each would call itself
    // without end.
    PricingType GetPricingType() const override { return ABaseOfferDefinition::GetPricingType(); }
    ProductID GetProductID() const override { return ABaseOfferDefinition::GetProductID(); }
    // The single price is read from the pricing data, whereas Prices asks the base for its whole
    // list.
    CurrencyAmount Price() const override { return GetPricingData().Price(); }
    std::vector<CurrencyAmount> Prices() const override { return ABaseOfferDefinition::Prices(); }
    const PricingData& GetPricingData() const override { return ABaseOfferDefinition::GetPricingData(); }
    Signal<>& OnStateChangedSignal() override { return ABaseOfferDefinition::OnStateChangedSignal(); }
    bool IsAvailable() const override { return ABaseOfferDefinition::IsAvailable(); }

    Ref<IClaimMetaData> ClaimMetaData() const override { return _ClaimMetaData; }
    AdSkipOverride GetAdSkipOverride() const override { return _adSkipOverride; }
    // The choice lives only in this object: it is not a reflected field, and a sale copy made by
    // ISaleVariant::GetOverrideCopy starts again at NoOverride.
    void SetAdSkipOverride(AdSkipOverride choice) override { _adSkipOverride = choice; }
    /// UNDEFINED without a look, or without a name in it.
    LocalizedString NameLocalized() const override;
    LocalizedString DescriptionLocalized() const override;
    Ref<Sprite> Icon() const override;
    // An offer without dynamic data answers with an empty id.
    std::string DurationTimerID() const override { return _DynamicData ? _DynamicData->DurationTimerID() : ""; }
    OfferDecoratorList Decorators() const override;
    LocalizationParamList LocalizationParameters() const override;
    Ref<OfferVisualBundle> VisualBundle() const override { return _VisualBundle; }
    Ref<OfferDynamicData> DynamicData() const override { return _DynamicData; }
    // Hands out the function itself, not its present answer, so that a sale made from this offer
    // can go on asking the same question.
    OfferAvailabilityFunc AvailabilityFunc() const override { return BaseAvailabilityFunc; }
    ProductID AdditionalProductID() const;
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;
    Ref<IRewardInstance> GenerateReward(bool simplify, const GeneratorContext& context) override;
    Ref<ARewardGenerator> RewardGenerator() const override { return _RewardGenerator; }

private:
    Ref<ARewardGenerator> _RewardGenerator;
    Ref<IClaimMetaData> _ClaimMetaData;
    // Shared with whoever supplied it, not copied: a change made to the bundle shows in each offer
    // that holds it.
    Ref<OfferVisualBundle> _VisualBundle;
    Ref<OfferDynamicData> _DynamicData;
    AdSkipOverride _adSkipOverride = AdSkipOverride::NoOverride;
};

}  // namespace Entities
