#include "Entities/Rewards/Wrappers/RewardWrapper.h"

#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Entities {

/// Lets saves name wrappers by id.
class RewardWrapperDefinitionsTranslator final
    : public ADefinitionsTranslator<RewardWrapperDefinition, RewardWrapperDefinitionsTranslator> {
    REFLECTED(RewardWrapperDefinitionsTranslator);
};

REFLECT(RewardWrapperDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(RewardWrapperDefinition, SavedDefinition) {
    FIELD(VisualBundle);
    FIELD(RewardGenerator).Required();
}

REFLECT(RewardWrapperRewardPreset, AModifiedRewardPreset) {
    type.JsonName("RewWrapRewPres");
    FIELD(_Definition).Json("Def");
    FIELD(_Amount).Json("Amt");
}

REFLECT(RewardWrapperRewardPresetDisplay, ABaseRewardPresetDisplay) {
    FIELD(_VisualSwitcher);
    FIELD(_Amount);
}

Ref<IRewardInstance> RewardWrapperRewardPreset::TryGenerateReward(bool simplify, const GeneratorContext& context) {
    if (!Generator()) return nullptr;
    const auto all = New<MultiRewardInstance>(Generator()->TryGenerateRewards(_Amount, simplify, context));
    if (std::ssize(all->Rewards()) < _Amount) return nullptr;
    ModifyReward(all, context);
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
    _VisualSwitcher.ApplyPresets(preset.Definition()->VisualBundle);
    _Amount.UpdateDisplay(preset.Modifier() ? preset.Modifier()->ModifyDisplayValue(preset.Amount()) : preset.Amount());
}

}  // namespace Entities
