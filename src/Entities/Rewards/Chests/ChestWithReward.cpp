/*
 * Registers the fields of chests built from reward definitions and sets up the reward that gives a
 * number of them.
 */
#include "Entities/Rewards/Chests/ChestWithReward.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"

namespace Entities {

REFLECT(ChestVisualDefinition, Asset) {
    FIELD(_SpriteClosed);
    FIELD(_SpriteOpened);
}

REFLECT(AChest, SavedDefinition) {
    FIELD(_ChestNameLocalized);
    FIELD(VisualDefinition);
    FIELD(_ChestSpriteReward);
}

REFLECT(ABaseChestWReward, AChest) {
    FIELD(ChestDropDefinition);
}

REFLECT(ChestRewardDefinition, ABaseRandomAmountRewardDefinition) {
    type.JsonName("chestRewDef");
    FIELD(_chestDefinition).Json("UID").Alias("ChestDefinition").Alias("_ChestDefinition");
}

int ABaseChestWReward::LocalizationItemCount() const {
    const auto counted = Cast<ABaseRandomAmountRewardDefinition>(ChestDropDefinition);
    // With Max 5 and any mode but One this gives 5; mode One, no drop definition, or one of
    // another class gives 1.
    return counted && counted->RandomAmountMode != RandomAmountMode::One ? counted->Max : 1;
}

ChestRewardDefinition::ChestRewardDefinition(Ref<ABaseChestWReward> chest, int min, int max, Korrin::RandomMode mode,
                                             float probability)
    : _chestDefinition(std::move(chest)) {
    // Min and Max are inherited, so they are set here and not in the initialiser list.
    Min = min;
    Max = max;
    SetRandomMode(mode);
    SetProbability(probability);
}

}  // namespace Entities
