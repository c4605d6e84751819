#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplays.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/ToggleableField.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Text;
}

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {}

namespace Entities {

/// A generator under a look of its own, such as a pack of plans.
class RewardWrapperDefinition final : public SavedDefinition {
    REFLECTED(RewardWrapperDefinition);

public:
    const VisualPresetBundle& VisualBundle() const { return _VisualBundle; }
    void SetVisualBundle(VisualPresetBundle bundle) { _VisualBundle = std::move(bundle); }
    const Ref<ARewardGenerator>& RewardGenerator() const { return _RewardGenerator; }
    void SetRewardGenerator(Ref<ARewardGenerator> generator) { _RewardGenerator = std::move(generator); }

private:
    VisualPresetBundle _VisualBundle;
    Ref<ARewardGenerator> _RewardGenerator;
};

/// Lets saves name wrappers by id.
class RewardWrapperDefinitionsTranslator final
    : public ADefinitionsTranslator<RewardWrapperDefinition, RewardWrapperDefinitionsTranslator> {
    REFLECTED(RewardWrapperDefinitionsTranslator);
};

/// Every wrapper that saves can name, for the tools that choose one.
std::vector<Ref<RewardWrapperDefinition>> GetAllRewardWrapperDefinitions();

/// Pays so many rewards of a wrapper's generator, unmerged; or fails if one of them does.
class RewardWrapperRewardPreset final : public AModifiedRewardPreset {
    REFLECTED(RewardWrapperRewardPreset);

public:
    const Ref<RewardWrapperDefinition>& Definition() const { return _Definition; }
    int Amount() const { return _Amount; }

    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;
    bool ContainsReference(const ARewardGenerator& reference) const override;

private:
    ARewardGenerator* Generator() const { return _Definition ? _Definition->RewardGenerator().Get() : nullptr; }

    Ref<RewardWrapperDefinition> _Definition;
    int _Amount = 1;
};

/// Writes an amount through a formatter, or as it stands without one.
std::string FormatRewardAmount(const ABaseNumberFormatterDefinition* formatter, int amount);

/// Shows a wrapper's look and count.
class RewardWrapperRewardPresetDisplay final : public ARewardPresetDisplay<RewardWrapperRewardPreset> {
    REFLECTED(RewardWrapperRewardPresetDisplay);

public:
    /// The one shown last.
    const Ref<RewardWrapperRewardPreset>& CurrentPreset() const { return RewardPreset(); }

protected:
    void DisplayRewardInternal(RewardWrapperRewardPreset& preset, const GeneratorContext& context) override;

private:
    VisualSwitcherBundle _VisualSwitcher;
    ToggleableField<Weak<Text>> _AmountText;
    Ref<ABaseNumberFormatterDefinition> _NumberFormatter;
};

}  // namespace Entities
