#pragma once

#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Korrin/InfoBubbles/InfoBubbleButtons.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"

namespace Korrin {
class RewardGeneratorDisplayController;
}

namespace Entities {

class ChestDisplay;
class RewardWrapperRewardPresetDisplay;
class VisualInfoBubbleDefinition;

/// Explains the chest that a display shows.
class ChestInfoBubbleButton final : public BaseInfoBubbleButton<Ref<ChestDefinition>> {
    REFLECTED(ChestInfoBubbleButton);

public:
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    Weak<ChestDisplay> _ChestDisplay;
};

/// Shows a chest, and what it holds.
class ChestInfoBubbleController final
    : public AInfoBubbleController<RuntimeInfoBubbleDefinition<Ref<ChestDefinition>>> {
    REFLECTED(ChestInfoBubbleController);

    void SetDefinition(RuntimeInfoBubbleDefinition<Ref<ChestDefinition>>& definition) override;

    Weak<ChestDisplay> _ChestDisplay;
    Weak<RewardGeneratorDisplayController> _ContentDisplay;
};

/// A bubble about a generator. Its buttons share it, and write into it what they are about.
class RewardsInfoBubbleDefinition final : public InfoBubbleDefinition {
    REFLECTED(RewardsInfoBubbleDefinition);

public:
    const Ref<ARewardGenerator>& RewardGenerator() const { return _RewardGenerator; }
    void SetRewardGenerator(Ref<ARewardGenerator> generator) { _RewardGenerator = std::move(generator); }
    const GeneratorContext& RewardGeneratorContext() const { return _RewardGeneratorContext; }
    /// Null is ignored.
    void SetRewardGeneratorContext(const GeneratorContext& context);

private:
    Ref<ARewardGenerator> _RewardGenerator;
    GeneratorContext _RewardGeneratorContext;
};

/// Lists what a generator can give.
class RewardsInfoBubbleButton final : public AInfoBubbleButton {
    REFLECTED(RewardsInfoBubbleButton);

public:
    const Ref<ARewardGenerator>& RewardGenerator() const { return _RewardGenerator; }
    void SetRewardGenerator(Ref<ARewardGenerator> generator) { _RewardGenerator = std::move(generator); }
    const GeneratorContext& RewardGeneratorContext() const { return _RewardGeneratorContext; }
    /// Null is ignored: a context once set stays until another replaces it.
    void SetRewardGeneratorContext(const GeneratorContext& context);
    /// Writes this button's generator, and its context if it has one, into the shared definition. Null without one.
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    Ref<RewardsInfoBubbleDefinition> _BubbleDefinition;
    Ref<ARewardGenerator> _RewardGenerator;
    GeneratorContext _RewardGeneratorContext;  ///< Authored, or set by the feature that shows the button.
};

/// The bubble of a RewardsInfoBubbleButton.
class RewardsInfoBubbleController final : public AInfoBubbleController<RewardsInfoBubbleDefinition> {
    REFLECTED(RewardsInfoBubbleController);

public:
    /// Once shown, lists what the definition's generator can give for its context.
    bool ShowBubble(Vector3 position, IInfoBubbleDefinition& definition, const Camera& cam,
                    InfoBubblePlacement preferredPlacement) override;

private:
    Weak<RewardGeneratorDisplayController> _RewardDisplay;
};

/// Explains a wrapper, or else a chest, by its look.
class RewardWrapperInfoBubbleButton final : public AInfoBubbleButton {
    REFLECTED(RewardWrapperInfoBubbleButton);

public:
    /// The base definition, showing the wrapper's look, or else the chest's.
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    const VisualPresetBundle* FindVisual() const;

    Ref<VisualInfoBubbleDefinition> _BaseDefinition;
    Weak<RewardWrapperRewardPresetDisplay> _RewardWrapperDisplay;
    Weak<ChestDisplay> _ChestRewardInstanceDisplay;
};

}  // namespace Entities
