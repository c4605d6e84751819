#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/Rewards/RewardDefinition.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Engine {
class Sprite;
}

// Chests that are made of reward definitions. The game's own are ChestDefinitions.
namespace Entities {

/// A chest's two pictures.
class ChestVisualDefinition final : public Asset {
    REFLECTED(ChestVisualDefinition);

public:
    const Ref<Sprite>& SpriteClosed() const { return _SpriteClosed; }
    const Ref<Sprite>& SpriteOpened() const { return _SpriteOpened; }

private:
    Ref<Sprite> _SpriteClosed;
    Ref<Sprite> _SpriteOpened;
};

/// A chest's name and look.
class AChest : public SavedDefinition {
    REFLECTED(AChest);

public:
    const LocalizedString& ChestNameLocalized() const { return _ChestNameLocalized; }
    const Ref<Sprite>& ChestSpriteItemReward() const { return _ChestSpriteReward; }

    Ref<ChestVisualDefinition> VisualDefinition;

private:
    LocalizedString _ChestNameLocalized;
    Ref<Sprite> _ChestSpriteReward;
};

/// A chest that holds a reward definition.
class ABaseChestWReward : public AChest {
    REFLECTED(ABaseChestWReward);

public:
    /// The most items that it can hold.
    virtual int LocalizationItemCount() const;
    virtual Ref<IRewardInstance> GetChestRewardInstance() { return nullptr; }

    Ref<IRewardDefinition> ChestDropDefinition;
};

/// Gives a drawn number of such chests.
class ChestRewardDefinition final : public ARandomAmountRewardDefinition {
    REFLECTED(ChestRewardDefinition);

public:
    explicit ChestRewardDefinition(Ref<ABaseChestWReward> chest = nullptr, int amount = 1)
        : ChestRewardDefinition(std::move(chest), amount, amount) {}
    ChestRewardDefinition(Ref<ABaseChestWReward> chest, int min, int max,
                          Korrin::RandomMode mode = Korrin::RandomMode::WithoutRandom, float probability = 1);

    Ref<IRewardInstance> GetSingleRewardInstance() override { return _chestDefinition->GetChestRewardInstance(); }

private:
    Ref<ABaseChestWReward> _chestDefinition;
};

}  // namespace Entities
