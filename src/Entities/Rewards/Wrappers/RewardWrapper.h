#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Rewards/Views/MinMaxDisplay.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplays.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Entities {

/// A generator under a look of its own, such as a pack of plans.
class RewardWrapperDefinition final : public SavedDefinition {
    REFLECTED(RewardWrapperDefinition);

public:
    VisualPresetBundle VisualBundle;
    Ref<ARewardGenerator> RewardGenerator;
};

/// Pays so many rewards of a wrapper's generator, unmerged; or fails if one of them does.
class RewardWrapperRewardPreset final : public AModifiedRewardPreset {
    REFLECTED(RewardWrapperRewardPreset);

public:
    const Ref<RewardWrapperDefinition>& Definition() const { return _Definition; }
    int Amount() const { return _Amount; }

    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;
    bool ContainsReference(const ARewardGenerator& reference) const override;

private:
    ARewardGenerator* Generator() const { return _Definition ? _Definition->RewardGenerator.Get() : nullptr; }

    Ref<RewardWrapperDefinition> _Definition;
    int _Amount = 1;
};

/// Shows a wrapper's look and count.
class RewardWrapperRewardPresetDisplay final : public ARewardPresetDisplay<RewardWrapperRewardPreset> {
    REFLECTED(RewardWrapperRewardPresetDisplay);

    void DisplayRewardInternal(RewardWrapperRewardPreset& preset, const GeneratorContext& context) override;

    VisualSwitcherBundle _VisualSwitcher;
    MinMaxDisplay _Amount;
};

}  // namespace Entities
