#pragma once

#include "Entities/Economy/IOffer.h"
#include "Korrin/UniversalOffers/OfferInstance.h"

namespace Entities::Economy {

/// An offer whose reward was rolled once and kept, so that a shop shows, and later pays, exactly that reward. All
/// else is read from the offer it was made from, and is none when that can no longer be found.
class GameOfferInstance final : public AOfferInstance<IOffer>, public IOffer {
    REFLECTED(GameOfferInstance);

public:
    using AOfferInstance<IOffer>::AOfferInstance;
    /// Rolls the definition's reward once.
    static Ref<GameOfferInstance> CreateInstance(const Ref<IOffer>& offerDefinition, bool simplifyReward,
                                                 const GeneratorContext& context = nullptr);

    // The framework's part.
    std::string OfferID() const override { return AOfferInstance<IOffer>::OfferID(); }
    PricingType GetPricingType() const override { return AOfferInstance<IOffer>::GetPricingType(); }
    ProductID GetProductID() const override { return AOfferInstance<IOffer>::GetProductID(); }
    CurrencyAmount Price() const override { return GetPricingData().Price(); }
    std::vector<CurrencyAmount> Prices() const override { return AOfferInstance<IOffer>::Prices(); }
    const PricingData& GetPricingData() const override { return AOfferInstance<IOffer>::GetPricingData(); }
    Signal<>& OnStateChangedSignal() override { return AOfferInstance<IOffer>::OnStateChangedSignal(); }
    bool IsAvailable() const override { return AOfferInstance<IOffer>::IsAvailable(); }

    Ref<IClaimMetaData> ClaimMetaData() const override;
    AdSkipOverride GetAdSkipOverride() const override { return _adSkipOverride; }
    void SetAdSkipOverride(AdSkipOverride choice) override { _adSkipOverride = choice; }
    LocalizedString NameLocalized() const override;
    LocalizedString DescriptionLocalized() const override;
    Ref<Sprite> Icon() const override;
    std::string DurationTimerID() const override;
    OfferDecoratorList Decorators() const override;
    LocalizationParamList LocalizationParameters() const override;
    Ref<OfferVisualBundle> VisualBundle() const override;
    Ref<OfferDynamicData> DynamicData() const override;
    OfferAvailabilityFunc AvailabilityFunc() const override;
    /// The kept reward, whatever is asked.
    Ref<IRewardInstance> TryGenerateReward(bool, const GeneratorContext&) override { return RewardInstance(); }
    Ref<IRewardInstance> GenerateReward(bool, const GeneratorContext&) override { return RewardInstance(); }

private:
    AdSkipOverride _adSkipOverride = AdSkipOverride::NoOverride;
};

/// The game's kept offer by the name its callers know. The class itself keeps another name, since content and saves
/// name types without their namespace and the framework's reward-holding offer instance already has this one.
using OfferInstance = GameOfferInstance;

}  // namespace Entities::Economy
