#pragma once

#include "Korrin/Rewards/Generators/RecordGenerators.h"

namespace Korrin {

class ACompactRewardGeneratorDisplay;
class AvailableRewardInstanceDisplays;
class RewardGeneratorDisplayPreset;

/// Shows what a generator can give, where it can without generating anything. It adds to what is shown already.
class RewardGeneratorDisplayController final : public Component {
    REFLECTED(RewardGeneratorDisplayController);

public:
    void DisplayRewardGenerator(ARewardGenerator& generator, const GeneratorContext& context = nullptr);
    void DisplayRewardGenerator(const std::vector<Ref<ARewardGenerator>>& generators,
                                const GeneratorContext& context = nullptr);
    /// A record that no display accepts is shown by a sample of its reward.
    void DisplayReward(const GeneratorRecord& record, const GeneratorContext& context = nullptr);
    void DisplayReward(const std::vector<const GeneratorRecord*>& records, const GeneratorContext& context = nullptr);
    void DisplayReward(const ACompactRewardGeneratorDisplay& compactTemplate, ARewardGenerator& generator,
                       const GeneratorContext& context);

    void CleanDisplay();
    /// Releases the samples only.
    void Hide();

private:
    Ref<RewardGeneratorDisplayPreset> _Displays;
    Ref<AvailableRewardInstanceDisplays> _FallbackRewardInstancePreset;
    Weak<SceneObject> _ParentTransform;
};

}  // namespace Korrin
