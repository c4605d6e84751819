/*
 * Fills displays from reward definitions and lays out definitions that contain others.
 * SetRewardDefinition runs the virtual DisplayRewardDefinition, in which the overrides call their
 * base first, so the chance is written before the amount, and then signals the change. The static
 * MultiRewardDefinitionDisplay::DisplayRewardDefinition picks a preset, gets a display and lets a
 * container lay out its entries. Those entries return to the same static function, so nesting
 * recurses, with the weight of the enclosing table passed down. ReleaseToPool walks the same tree
 * to give the displays back.
 */
#include "Korrin/Rewards/Views/RewardDefinitionDisplays.h"

#include "Engine/Format/Format.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

REFLECT(ABaseRewardDefinitionDisplay, ParentViewBehaviour) {}

REFLECT(RewardDefinitionDisplayPreset, ATypedRewardDisplayPreset) {
    type.Shorthand("displayTemplate");
}

REFLECT(AvailableRewardDefinitionDisplays, Asset) {
    FIELD(Displays);
}

REFLECT(RandomRewardDefinitionDisplay, ABaseRewardDefinitionDisplay) {
    FIELD(ProbabilityText);
    FIELD(ProbabilityToggle);
}

REFLECT(RandomAmountRewardDefinitionDisplay, RandomRewardDefinitionDisplay) {
    FIELD(Display);
}

REFLECT(MultiRewardDefinitionDisplay, RandomAmountRewardDefinitionDisplay) {
    FIELD(CustomMainTransform);
    FIELD(CustomWeightedTransform);
    FIELD(WeightedContainerToggle);
    FIELD(UseNestedWeights);
    FIELD(WeightedDivider);
}

namespace {

// Returns the chance on a 0 to 1 scale, unclamped, or nothing when there is no chance to show. A
// percentage of 12.5 gives 0.125, and a weight of 3 in a table of 12 gives 0.25. The total matters
// in WeightedChance mode alone, where a total of 0 gives nothing instead of a division by zero.
std::optional<float> ChanceOf(const ARandomRewardDefinition& definition, float totalWeight) {
    switch (definition.RandomMode()) {
        case RandomMode::WithoutRandom: return std::nullopt;
        case RandomMode::PercentChance: return definition.Probability() / 100;
        case RandomMode::ZeroToOneChance: return definition.Probability();
        case RandomMode::WeightedChance:
            return totalWeight > 0 ? std::optional(definition.Probability() / totalWeight) : std::nullopt;
    }
    throw std::out_of_range("Unknown RandomMode");
}

}  // namespace

void ABaseRewardDefinitionDisplay::SetRewardDefinition(IRewardDefinition& definition, float totalWeight) {
    DisplayRewardDefinition(definition, totalWeight);
    // Signals after the whole chain of overrides has run. SetNormalizedProbability has already
    // signalled once for a random definition, before any amount was written, so listeners must
    // cope with two calls.
    DispatchDisplayChanged();
}

void ABaseRewardDefinitionDisplay::OnDestroy() {
    ParentViewBehaviour::OnDestroy();
    OnDisplayChanged.RemoveAllListeners();
    _displayPreset = nullptr;
}

void ABaseRewardDefinitionDisplay::ReleaseToPool() {
    // A doomed object is already on its way out, so it is neither pooled nor destroyed again.
    // Otherwise the pool takes it, and without a registered pool it is destroyed.
    if (Owner().IsDoomed()) return;
    if (const Weak<RewardDisplaysPool> pool = AGame::Service<RewardDisplaysPool>()) return pool->ReleaseDisplay(*this);
    Owner().Destroy();
}

void ABaseRewardDefinitionDisplay::SetDisplayPreset(RewardDefinitionDisplayPreset* preset) {
    _displayPreset = preset;
}

RewardDefinitionDisplayPreset* GetDisplayPresetForDefinition(const RewardDefinitionDisplayPreset::List& presets,
                                                             const IRewardDefinition& definition) {
    return RewardDefinitionDisplayPreset::FirstThat(
        presets, [&](const auto& each) { return each.CanDisplayRewardDefinition(definition); });
}

ABaseRewardDefinitionDisplay* GetDisplayForDefinition(const RewardDefinitionDisplayPreset::List& presets,
                                                      const IRewardDefinition& definition, SceneObject* parent,
                                                      bool worldPositionStays) {
    RewardDefinitionDisplayPreset* preset = GetDisplayPresetForDefinition(presets, definition);
    return preset ? preset->GetRewardDefinitionDisplay(parent, worldPositionStays) : nullptr;
}

std::string RandomRewardDefinitionDisplay::GetPercentageFormat(float percent) {
    // Writes at most two decimals and drops trailing zeros: 33.333 becomes "33.33 %" and 12
    // becomes "12 %".
    return Format("{0:0.##} %", percent);
}

bool RandomRewardDefinitionDisplay::CanDisplay(const IRewardDefinition& definition) const {
    return Cast<ARandomRewardDefinition>(&definition);
}

void RandomRewardDefinitionDisplay::SetNormalizedProbability(float probability) {
    _normalizedProbability = probability;
    DispatchDisplayChanged();
}

void RandomRewardDefinitionDisplay::DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) {
    const auto* random = Cast<ARandomRewardDefinition>(&definition);
    if (!random) return;
    const std::optional<float> chance = ChanceOf(*random, totalWeight);
    // Must be set before SetNormalizedProbability, which signals listeners that read this flag
    // through IsRandomTurnedOff.
    _isRandomTurnedOff = !chance;
    // Without a chance the value is 1, so a listener that ignores the flag shows 100 %.
    SetNormalizedProbability(chance.value_or(1));
    if (ProbabilityToggle) ProbabilityToggle->SetState(chance.has_value());
    if (!ProbabilityText) return;
    // Clears the text, since a reused display could still carry the percentage of its previous
    // definition.
    if (!chance) return ProbabilityText->SetText("");
    // A percentage is written as authored, so that 12.5 does not come back as 12.499.
    const bool percent = random->RandomMode() == RandomMode::PercentChance;
    ProbabilityText->SetText(GetPercentageFormat(percent ? random->Probability() : *chance * 100));
}

bool RandomAmountRewardDefinitionDisplay::CanDisplay(const IRewardDefinition& definition) const {
    return Cast<ARandomAmountRewardDefinition>(&definition);
}

void RandomAmountRewardDefinitionDisplay::DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) {
    RandomRewardDefinitionDisplay::DisplayRewardDefinition(definition, totalWeight);
    const auto* counted = Cast<ARandomAmountRewardDefinition>(&definition);
    if (!counted) return;
    // In mode One the amount is 1 whatever Min and Max hold; the other modes show the range.
    counted->RandomAmountMode == RandomAmountMode::One ? Display.UpdateDisplay(1)
                                                       : Display.UpdateDisplay(counted->Min, counted->Max);
}

bool MultiRewardDefinitionDisplay::DisplayRewardDefinition(IRewardDefinition& definition, SceneObject& parent,
                                                           const RewardDefinitionDisplayPreset::List& presets,
                                                           float totalWeight) {
    RewardDefinitionDisplayPreset* preset = GetDisplayPresetForDefinition(presets, definition);
    if (!preset) {
        Debug::LogWarningFormat(
            "[MultiRewardDefinitionDisplay] RewardDefinitionDisplay not found in AvailableDisplays for '{}'",
            definition.TypeName());
        return false;
    }
    ABaseRewardDefinitionDisplay* display = preset->GetRewardDefinitionDisplayInTemplate();
    if (!display) return false;
    // The template is examined before anything is made. A container that needs no instance is used
    // directly, so the calls below run on the template's own component and just its entries appear
    // under the parent.
    const auto* inTemplate = Cast<IRewardDefinitionDisplayContainer>(display);
    if (!inTemplate || inTemplate->ShouldCreateInstance()) display = preset->GetRewardDefinitionDisplay(&parent, false);
    // Entries are laid out before the container's own SetRewardDefinition, so its closing signal
    // finds them in place. They use the preset list as changed by this container's preset.
    if (auto* container = Cast<IRewardDefinitionDisplayContainer>(display))
        container->DisplayDefinition(definition, parent, preset->GetDisplayPresetsForNestedDisplays(presets),
                                     totalWeight);
    display->SetRewardDefinition(definition, totalWeight);
    return true;
}

void MultiRewardDefinitionDisplay::ReleaseToPool(const Weak<SceneObject>& parent) {
    if (!parent) return;
    // Iterates over a copy that holds references, because releasing a display can change the
    // parent's children during the loop.
    const std::vector<Ref<SceneObject>> children = parent->Children().ToVector();
    for (const Ref<SceneObject>& child : children | std::views::reverse) {
        if (auto* display = child->GetComponent<ABaseRewardDefinitionDisplay>()) display->ReleaseToPool();
    }
}

void MultiRewardDefinitionDisplay::DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) {
    RandomAmountRewardDefinitionDisplay::DisplayRewardDefinition(definition, totalWeight);
    // The cast selects the overload for MultiRewardDefinition; passing the definition uncast would
    // make this function call itself without end.
    if (auto* multi = Cast<MultiRewardDefinition>(&definition)) DisplayRewardDefinition(*multi, totalWeight);
}

bool MultiRewardDefinitionDisplay::CanDisplay(const IRewardDefinition& definition) const {
    return Cast<MultiRewardDefinition>(&definition);
}

void MultiRewardDefinitionDisplay::DisplayDefinition(IRewardDefinition& definition, SceneObject& parent,
                                                     const RewardDefinitionDisplayPreset::List& presets,
                                                     float totalWeight) {
    const auto* multi = Cast<MultiRewardDefinition>(&definition);
    if (!multi) return;

    // The entries that roll for themselves come first, each where it goes; then those of which one is drawn.
    std::vector<IRandomRewardDefinition*> weighted;
    // Weighted entries wait for a second pass because each chance is divided by the sum, which is
    // known only after the loop.
    float weightSum = 0;
    for (const Ref<IRewardDefinition>& entry : multi->RewardDefinitions) {
        if (!entry) continue;
        auto* random = Cast<IRandomRewardDefinition>(entry.Get());
        if (!random || random->RandomMode() != RandomMode::WeightedChance) {
            // When no instance is made, this object is the template, so its own transforms are not
            // used and the entries go to the given parent.
            SceneObject* main = ShouldCreateInstance() ? GetParentTransformForReward(*entry) : nullptr;
            DisplaySubDefinition(*entry, main ? *main : parent, presets, 0);
        } else if (random->Probability() > 0) {
            // Entries with a weight of 0 or less are neither listed nor counted in the sum.
            weighted.push_back(random);
            weightSum += random->Probability();
        }
    }
    // Also set when there are no weighted entries, so a reused display does not keep an empty
    // section switched on.
    if (WeightedContainerToggle) WeightedContainerToggle->SetState(!weighted.empty());
    if (weighted.empty()) return;
    // Scales the sum so that each chance is taken within the outer table. With inner weights
    // adding up to 10 and this definition weighing 2 of 8 outside, the sum becomes 10 * 8 / 2 =
    // 40; an entry of weight 5 then shows 12.5 %, which is 2/8 times 5/10. An outer weight or
    // total of 0 makes the sum 0, and no chance is shown.
    if (UseNestedWeights && multi->RandomMode() == RandomMode::WeightedChance)
        weightSum *= multi->Probability() > 0 ? totalWeight / multi->Probability() : 0;
    SceneObject* drawn = ShouldCreateInstance() ? GetWeightedTransformForReward(definition) : nullptr;
    DisplayWeightedRewards(weighted, presets, drawn ? *drawn : parent, weightSum);
}

void MultiRewardDefinitionDisplay::DisplayWeightedRewards(const std::vector<IRandomRewardDefinition*>& entries,
                                                          const RewardDefinitionDisplayPreset::List& presets,
                                                          SceneObject& parent, float totalWeight) {
    for (size_t i = 0; i < entries.size(); ++i) {
        // Dividers go between entries only, so three entries get two.
        if (i > 0 && WeightedDivider) AddDivider(parent);
        DisplaySubDefinition(*entries[i], parent, presets, totalWeight);
    }
}

void MultiRewardDefinitionDisplay::AddDivider(SceneObject& parent) {
    SceneObject& divider = Instantiate(*WeightedDivider, &parent);
    // An instance remembers its dividers to destroy them on release. With a template standing in,
    // they stay plain children of the given parent, and whoever empties that parent removes them.
    if (ShouldCreateInstance()) _dividers.push_back(&divider);
}

void MultiRewardDefinitionDisplay::ReleaseToPool() {
    ReleaseToPool(CustomMainTransform);
    // The drawn entries and their dividers go too: a pooled table shown again would otherwise list them twice.
    ReleaseToPool(CustomWeightedTransform);
    // The list is emptied as it is read, so the display starts its next use with none; dividers
    // that are already gone are skipped.
    for (const Weak<SceneObject>& divider : std::exchange(_dividers, {})) {
        if (divider) divider->Destroy();
    }
    // The container goes last, once its entries have been released as displays of their own.
    RandomAmountRewardDefinitionDisplay::ReleaseToPool();
}

}  // namespace Korrin
