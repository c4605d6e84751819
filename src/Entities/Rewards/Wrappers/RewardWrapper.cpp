/*
 * Generates and shows rewards that come from a wrapper, which pairs a generator with a look. The
 * preset asks the wrapper's generator for a number of rewards, applies its modifier to the whole
 * set and returns them as one multi-reward. The display takes the look from the same wrapper and
 * writes the count as the modifier would alter it.
 */
#include "Entities/Rewards/Wrappers/RewardWrapper.h"

#include "Engine/Text/Text.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Entities {

REFLECT(RewardWrapperDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(RewardWrapperDefinition, SavedDefinition) {
    FIELD(_VisualBundle).Alias("_RewardWrapperSkin");
    FIELD(_RewardGenerator).Required();
}

REFLECT(RewardWrapperRewardPreset, AModifiedRewardPreset) {
    type.JsonName("RewWrapRewPres");
    FIELD(_Definition).Json("Def");
    FIELD(_Amount).Json("Amt");
}

REFLECT(RewardWrapperRewardPresetDisplay, ABaseRewardPresetDisplay) {
    FIELD(_VisualSwitcher);
    FIELD(_AmountText);
    FIELD(_NumberFormatter);
}

std::vector<Ref<RewardWrapperDefinition>> GetAllRewardWrapperDefinitions() {
    return RewardWrapperDefinitionsTranslator::Instance()->Definitions();
}

std::string FormatRewardAmount(const ABaseNumberFormatterDefinition* formatter, int amount) {
    return formatter ? formatter->FormatValue(amount) : fmt::format("{0}", amount);
}

Ref<IRewardInstance> RewardWrapperRewardPreset::TryGenerateReward(bool simplify, const GeneratorContext& context) {
    if (!Generator()) return nullptr;
    const auto all = New<MultiRewardInstance>(Generator()->TryGenerateRewards(_Amount, simplify, context));
    // All or nothing: with an amount of 3 and only 2 rewards generated, the result is null and
    // nothing is modified.
    if (std::ssize(all->Rewards()) < _Amount) return nullptr;
    ModifyReward(all, context);
    // Runs after ModifyReward because that step can change amounts. The loop variable is a
    // reference, so a reward whose amount fell below 1 is replaced in its slot and the list keeps
    // its length. Rewards without IHasAmount are left alone.
    for (Ref<IRewardInstance>& reward : all->Rewards()) {
        const auto counted = Cast<IHasAmount>(reward);
        if (counted && counted->Amount() < 1) reward = OrEmpty(nullptr);
    }
    return all;
}

bool RewardWrapperRewardPreset::ContainsReference(const ARewardGenerator& reference) const {
    return Generator() && (Generator() == &reference || Generator()->ContainsReference(reference));
}

void RewardWrapperRewardPresetDisplay::DisplayRewardInternal(RewardWrapperRewardPreset& preset,
                                                             const GeneratorContext&) {
    if (preset.Definition()) _VisualSwitcher.ApplyPresets(preset.Definition()->VisualBundle());
    const Weak<Text> text = _AmountText.EvaluateField();
    if (!text) return;
    // A local copy, so the modifier alters the number shown and not the preset's own amount.
    int value = preset.Amount();
    // The answer says nothing of whether the value changed: the changed value is shown either way.
    if (preset.Modifier()) preset.Modifier()->TryModifyDisplayValue(value);
    text->SetText(FormatRewardAmount(_NumberFormatter.Get(), value));
}

}  // namespace Entities
