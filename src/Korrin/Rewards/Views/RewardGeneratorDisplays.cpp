/*
 * Registers the display types for generators and chooses between the compact and the expanded
 * form. A typed config casts the generator and passes its records to DisplayRecords, which calls
 * back into the controller that started the request.
 */
#include "Korrin/Rewards/Views/RewardGeneratorDisplays.h"

#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"

namespace Korrin {

REFLECT_STRUCT(RewardPresetDisplayConfig) {
    type.Shorthand("DisplayTemplate");
    FIELD(_DisplayTemplate).Required();
}

REFLECT(ABaseRewardPresetDisplay, Component) {}
// Names ABaseRewardPresetDisplay as its base, leaving out the class template that stands between
// them in C++. BundleDisplayConfig below does the same.
REFLECT(BundlePresetDisplay, ABaseRewardPresetDisplay) {}
REFLECT(ACompactRewardGeneratorDisplay, Component) {}
REFLECT(SimpleCompactRewardGeneratorDisplay, ACompactRewardGeneratorDisplay) {}
REFLECT(ARewardGeneratorDisplayConfig<>, Object) {}

REFLECT(ARecordsDisplayConfig, ARewardGeneratorDisplayConfig<>) {
    FIELD(_CompactDisplay);
    FIELD(_OverrideDisplayStrategy);
    FIELD(_OverridenStrategyType);
}

REFLECT(BundleDisplayConfig, ARecordsDisplayConfig) {}

REFLECT(RewardGeneratorDisplayPreset, Asset) {
    FIELD(_GeneratorRecordDisplays);
    FIELD(_GeneratorDisplays);
}

// Reached when the preset is not of the display's class. The display then keeps the preset it had
// before.
void ABaseRewardPresetDisplay::ReportInvalid(const ARewardPreset& preset) {
    Debug::LogErrorFormat("Trying to display invalid reward preset {0}", preset.ToString());
}

// The controller asks CanBeDisplayed first, which makes the same cast, so this is reached only by
// a caller that skips that question.
void ARewardGeneratorDisplayConfig<>::ReportInvalid(const ARewardGenerator& generator) {
    Debug::LogErrorFormat("Trying to display invalid reward generator {0}", generator.ToString());
}

void ARecordsDisplayConfig::DisplayRecords(ABaseRecordRewardGenerator& generator,
                                           const std::vector<const GeneratorRecord*>& records,
                                           RewardGeneratorDisplayController& controller,
                                           const GeneratorContext& context) const {
    // With the override set, the generator's own strategy is not even read: a config overridden to
    // Compact shows an Expanded generator compactly, and its records go unused.
    const DisplayStrategyType strategy = _OverrideDisplayStrategy
                                             ? _OverridenStrategyType
                                             : generator.RewardDisplayStrategyPreset().DefaultDisplayStrategy();
    switch (strategy) {
        case DisplayStrategyType::Compact:
            // A config without a compact template has nothing to show a compact generator with.
            if (_CompactDisplay) controller.DisplayReward(*_CompactDisplay, generator, context);
            return;
        case DisplayStrategyType::Expanded: return controller.DisplayReward(records, context);
    }
    // A strategy of no known kind shows nothing.
}

}  // namespace Korrin
