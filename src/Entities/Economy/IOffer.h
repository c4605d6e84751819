#pragma once

#include "Entities/Economy/OfferVisuals.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinition.h"

namespace Korrin {
class IClaimMetaData;
}

namespace Entities {

/// The game's offer: a universal offer that also makes a reward, knows how its claim is shown and how it looks,
/// and remembers the player's skip choice for one purchase.
class IOffer : public virtual IBaseOffer {
public:
    virtual Ref<IClaimMetaData> ClaimMetaData() const = 0;
    virtual AdSkipOverride GetAdSkipOverride() const = 0;
    virtual void SetAdSkipOverride(AdSkipOverride choice) = 0;
    virtual LocalizedString NameLocalized() const = 0;
    virtual LocalizedString DescriptionLocalized() const = 0;
    virtual Ref<Sprite> Icon() const = 0;
    /// Empty for an offer that no timer limits.
    virtual std::string DurationTimerID() const = 0;
    virtual OfferDecoratorList Decorators() const = 0;
    virtual LocalizationParamList LocalizationParameters() const = 0;
    /// Null without a look.
    virtual Ref<OfferVisualBundle> VisualBundle() const = 0;
    /// Null for an offer that has none.
    virtual Ref<OfferDynamicData> DynamicData() const = 0;
    virtual OfferAvailabilityFunc AvailabilityFunc() const = 0;
    /// Null, and false, when nothing could be made.
    virtual Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) = 0;
    /// Never null: an empty reward when nothing could be made.
    virtual Ref<IRewardInstance> GenerateReward(bool simplify, const GeneratorContext& context) = 0;
};

namespace Economy {

/// An offer whose reward comes from a generator of its own.
class IOfferDefinition : public virtual IOffer {
public:
    virtual Ref<ARewardGenerator> RewardGenerator() const = 0;
};

}  // namespace Economy
}  // namespace Entities
