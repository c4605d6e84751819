#include "Korrin/Rewards/Views/RewardDefinitionDisplays.h"

#include "Engine/Format/Format.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

REFLECT(ABaseRewardDefinitionDisplay, ParentViewBehaviour) {}

REFLECT(RewardDefinitionDisplayPreset, ATypedRewardDisplayPreset) {
    type.Shorthand("DisplayTemplate");
}

REFLECT(AvailableRewardDefinitionDisplays, Asset) {
    FIELD(Displays);
}

REFLECT(RandomRewardDefinitionDisplay, ABaseRewardDefinitionDisplay) {
    FIELD(_ProbabilityText);
    FIELD(_ProbabilityToggle);
}

REFLECT(RandomAmountRewardDefinitionDisplay, RandomRewardDefinitionDisplay) {
    FIELD(_Display);
}

REFLECT(MultiRewardDefinitionDisplay, RandomAmountRewardDefinitionDisplay) {
    FIELD(_CustomMainTransform);
    FIELD(_CustomWeightedTransform);
    FIELD(_WeightedContainerToggle);
    FIELD(_UseNestedWeights);
    FIELD(_WeightedDivider);
}

namespace {

std::optional<float> ChanceOf(const ARandomRewardDefinition& definition, float totalWeight) {
    switch (definition.RandomMode) {
        case RandomMode::WithoutRandom: return std::nullopt;
        case RandomMode::PercentChance: return definition.Probability / 100;
        case RandomMode::ZeroToOneChance: return definition.Probability;
        case RandomMode::WeightedChance:
            return totalWeight > 0 ? std::optional(definition.Probability / totalWeight) : std::nullopt;
    }
    throw std::out_of_range("Unknown RandomMode");
}

}  // namespace

void ABaseRewardDefinitionDisplay::SetRewardDefinition(IRewardDefinition& definition, float totalWeight) {
    DisplayRewardDefinition(definition, totalWeight);
    OnDisplayChanged.Dispatch();
}

ABaseRewardDefinitionDisplay* AvailableRewardDefinitionDisplays::GetDisplayForDefinition(
    const IRewardDefinition& definition) const {
    RewardDefinitionDisplayPreset* preset = GetDisplayPresetForDefinition(definition);
    return preset ? preset->GetDisplay(nullptr) : nullptr;
}

std::string RandomRewardDefinitionDisplay::GetPercentageFormat(float percent) {
    return Format("{0:0.##} %", percent);
}

bool RandomRewardDefinitionDisplay::CanDisplay(const IRewardDefinition& definition) const {
    return Cast<ARandomRewardDefinition>(&definition);
}

void RandomRewardDefinitionDisplay::SetNormalizedProbability(float probability) {
    _normalizedProbability = probability;
    OnDisplayChanged.Dispatch();
}

void RandomRewardDefinitionDisplay::DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) {
    const auto* random = Cast<ARandomRewardDefinition>(&definition);
    if (!random) return;
    const std::optional<float> chance = ChanceOf(*random, totalWeight);
    _isRandomTurnedOff = !chance;
    SetNormalizedProbability(chance.value_or(1));
    if (_ProbabilityToggle) _ProbabilityToggle->SetState(chance.has_value());
    if (_ProbabilityText) _ProbabilityText->SetText(chance ? GetPercentageFormat(*chance * 100) : "");
}

bool RandomAmountRewardDefinitionDisplay::CanDisplay(const IRewardDefinition& definition) const {
    return Cast<ARandomAmountRewardDefinition>(&definition);
}

void RandomAmountRewardDefinitionDisplay::DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) {
    RandomRewardDefinitionDisplay::DisplayRewardDefinition(definition, totalWeight);
    const auto* counted = Cast<ARandomAmountRewardDefinition>(&definition);
    if (!counted) return;
    counted->RandomAmountMode == RandomAmountMode::One ? _Display.UpdateDisplay(1)
                                                       : _Display.UpdateDisplay(counted->Min, counted->Max);
}

bool MultiRewardDefinitionDisplay::ShowDefinition(IRewardDefinition& definition, SceneObject& parent,
                                                  const RewardDefinitionDisplayPreset::List& presets,
                                                  float totalWeight) {
    RewardDefinitionDisplayPreset* preset = RewardDefinitionDisplayPreset::FindFor(presets, definition);
    if (!preset) {
        Debug::LogWarningFormat(
            "[MultiRewardDefinitionDisplay] RewardDefinitionDisplay not found in AvailableDisplays for '{}'",
            definition.TypeName());
        return false;
    }
    ABaseRewardDefinitionDisplay* display = preset->GetDisplayInTemplate();
    const auto* inTemplate = Cast<IRewardDefinitionDisplayContainer>(display);
    if (!inTemplate || inTemplate->ShouldCreateInstance()) display = preset->GetDisplay(&parent);
    if (auto* container = Cast<IRewardDefinitionDisplayContainer>(display))
        container->DisplayDefinition(definition, parent, preset->GetDisplayPresetsForNestedDisplays(presets),
                                     totalWeight);
    display->SetRewardDefinition(definition, totalWeight);
    return true;
}

bool MultiRewardDefinitionDisplay::CanDisplay(const IRewardDefinition& definition) const {
    return Cast<MultiRewardDefinition>(&definition);
}

void MultiRewardDefinitionDisplay::DisplayDefinition(IRewardDefinition& definition, SceneObject& parent,
                                                     const RewardDefinitionDisplayPreset::List& presets,
                                                     float totalWeight) {
    const auto* multi = Cast<MultiRewardDefinition>(&definition);
    if (!multi) return;

    std::vector<ARandomRewardDefinition*> weighted;
    float weightSum = 0;
    for (const Ref<IRewardDefinition>& entry : multi->RewardDefinitions) {
        auto* random = Cast<ARandomRewardDefinition>(entry.Get());
        if (!random || random->RandomMode != RandomMode::WeightedChance) {
            ShowDefinition(*entry, _CustomMainTransform ? *_CustomMainTransform : parent, presets, 0);
        } else if (random->Probability > 0) {
            weighted.push_back(random);
            weightSum += random->Probability;
        }
    }
    if (_WeightedContainerToggle) _WeightedContainerToggle->SetState(!weighted.empty());
    if (_UseNestedWeights && multi->RandomMode == RandomMode::WeightedChance)
        weightSum *= multi->Probability > 0 ? totalWeight / multi->Probability : 0;

    SceneObject& home = _CustomWeightedTransform ? *_CustomWeightedTransform : parent;
    for (size_t i = 0; i < weighted.size(); ++i) {
        if (i > 0 && _WeightedDivider) {
            SceneObject& divider = Instantiate(*_WeightedDivider, &home);
            if (ShouldCreateInstance()) _dividers.push_back(&divider);
        }
        ShowDefinition(*weighted[i], home, presets, weightSum);
    }
}

void MultiRewardDefinitionDisplay::ReleaseToPool() {
    ReleaseChildren(_CustomMainTransform);
    ReleaseChildren(_CustomWeightedTransform);
    for (const Weak<SceneObject>& divider : std::exchange(_dividers, {})) {
        if (divider) divider->Destroy();
    }
    RandomAmountRewardDefinitionDisplay::ReleaseToPool();
}

}  // namespace Korrin
