/*
 * Generates a chest's content on request from its reward generator, in the context that the game's
 * provider supplies.
 */
#include "Entities/Rewards/Chests/ChestDefinition.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/Generators/IRewardGeneratorContextProvider.h"

namespace Entities {

REFLECT(ChestDefinition, AAnalyticsDefinition) {
    type.With(AssetMenu("Rewards/Chests/Chest"));
    FIELD(_NameLocalized).Alias("_Name");
    FIELD(_RewardGenerator).Required();
    FIELD(_VisualPreset);
    FIELD(_OverrideClaimMetaData);
    FIELD(_ClaimMetaData);
}

REFLECT(GemCoreChestDefinition, ChestDefinition) {}

REFLECT(ChestDefinitionsTranslator, ADefinitionsTranslator) {}

// Each call generates anew, so a caller that shows and then grants the content must keep the
// instance. Without a provider the generator gets a null context.
Ref<IRewardInstance> ChestDefinition::GenerateReward() const {
    const auto provider = AGame::Service<IRewardGeneratorContextProvider>();
    return _RewardGenerator->GenerateReward(true, provider ? provider->GetContext() : nullptr);
}

std::vector<Ref<ARewardGenerator>> ChestDefinition::GetAllRewardGenerators() {
    return ARewardGenerator::AllGenerators();
}

}  // namespace Entities
