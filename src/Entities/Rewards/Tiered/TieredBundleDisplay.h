/*
 * Declares the display that narrows a bundle to a single record before the inherited record
 * drawing takes over, so tiers other than the current one are not listed.
 */
#pragma once

#include "Entities/Rewards/Tiered/TieredBundleDefinition.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplays.h"

namespace Entities {

/// Shows the record that covers the context's tier.
class TieredBundleDisplay final : public ARewardGeneratorDisplayConfig<TieredBundleDefinition, ARecordsDisplayConfig> {
    REFLECTED(TieredBundleDisplay);

    void DisplayRewardInternal(TieredBundleDefinition& bundle, RewardGeneratorDisplayController& controller,
                               const GeneratorContext& context) const override;
};

}  // namespace Entities
