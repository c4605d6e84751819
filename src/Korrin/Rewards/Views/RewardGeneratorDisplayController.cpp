/*
 * Shows generators and their records under one parent object. A generator goes to the first config
 * that accepts it, and that config may call back into DisplayReward with a compact template or
 * with single records. A record may in turn lead to another generator, so the two sets of methods
 * can recurse. Nothing here clears the parent first: a caller that wants a fresh view has to call
 * Hide or CleanDisplay before it shows more.
 */
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"

#include "Engine/Scene/Instantiate.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplays.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"

namespace Korrin {

REFLECT(RewardGeneratorDisplayController, Component) {
    FIELD(_Displays).Required();
    FIELD(_FallbackRewardInstancePreset).Required();
    FIELD(_ParentTransform).Required().Alias("parentTransform");
}

void RewardGeneratorDisplayController::DisplayRewardGenerator(ARewardGenerator& generator,
                                                              const GeneratorContext& context) {
    // The order of the list decides when several configs accept the generator, so a config for a
    // base class must come after those for its subclasses. Entries must not be null.
    for (const Ref<ARewardGeneratorDisplayConfig<>>& config : _Displays->GeneratorDisplays()) {
        if (config->CanBeDisplayed(generator)) return config->DisplayReward(generator, *this, context);
    }
    Debug::LogErrorFormat("Missing display strategy controller for reward generator : {0}, skipping",
                          generator.ToString());
}

void RewardGeneratorDisplayController::DisplayRewardGenerator(const std::vector<Ref<ARewardGenerator>>& generators,
                                                              const GeneratorContext& context) {
    for (const Ref<ARewardGenerator>& generator : generators) DisplayRewardGenerator(*generator, context);
}

void RewardGeneratorDisplayController::DisplayReward(const GeneratorRecord& record, const GeneratorContext& context) {
    if (!record.RewardPreset()) return;
    // A record's own displays are asked first: a run's coin, experience and material presets stand for a base
    // generator, and shown through it they would lose their own amount and modifier (a doubled reward, the single).
    for (const RewardPresetDisplayConfig& config : _Displays->GeneratorRecordDisplays()) {
        // The template itself is asked, so nothing is instantiated for a record it cannot show.
        // Only the new instance receives the preset.
        if (config.DisplayTemplate()->CanDisplayReward(*record.RewardPreset()))
            return Instantiate(*config.DisplayTemplate(), _ParentTransform.Get())
                .DisplayReward(*record.RewardPreset(), context);
    }
    // A nested preset ends here even when it has no base generator: nothing is shown then, and no
    // sample is generated.
    if (const auto nested = Cast<ARewardGeneratorPreset<>>(record.RewardPreset())) {
        if (nested->BaseGenerator()) DisplayRewardGenerator(*nested->BaseGenerator(), context);
        return;
    }
    // The generated reward is held by a temporary that lasts until this statement ends, so the raw
    // pointer is valid throughout the call. A null reward shows nothing.
    MultiRewardInstanceDisplay::DisplayRewardInstance(record.TryGenerateReward(true, context).Get(), *_ParentTransform,
                                                      _FallbackRewardInstancePreset->Displays);
}

void RewardGeneratorDisplayController::DisplayReward(const std::vector<const GeneratorRecord*>& records,
                                                     const GeneratorContext& context) {
    for (const GeneratorRecord* record : records) DisplayReward(*record, context);
}

void RewardGeneratorDisplayController::DisplayReward(const ACompactRewardGeneratorDisplay& compactTemplate,
                                                     ARewardGenerator& generator, const GeneratorContext& context) {
    Instantiate(compactTemplate, _ParentTransform.Get()).DisplayReward(generator, context);
}

void RewardGeneratorDisplayController::CleanDisplay() {
    IRewardDisplay::ClearChildren(_ParentTransform);
}

void RewardGeneratorDisplayController::Hide() {
    IRewardDisplay::ReleaseChildren(_ParentTransform);
}

}  // namespace Korrin
