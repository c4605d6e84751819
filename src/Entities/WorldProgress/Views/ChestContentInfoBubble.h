#pragma once

#include "Entities/Prelude.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Korrin/InfoBubbles/InfoBubbleButtons.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/InfoBubbles/InfoBubbleDefinitions.h"

namespace Korrin {
class RewardGeneratorDisplayController;
}  // namespace Korrin

namespace Entities {

class StarChestDisplay;

using ChestContentInfoBubbleDefinition = RuntimeInfoBubbleDefinition<Ref<ChestDefinition>>;

/// Shows what a chest can hold.
class ChestContentInfoBubbleController final : public AInfoBubbleController<ChestContentInfoBubbleDefinition> {
    REFLECTED(ChestContentInfoBubbleController);

public:
    /// Lists what the chest can hold; a definition without a chest is a mistake, and shows nothing.
    void SetDefinition(ChestContentInfoBubbleDefinition& definition) override;

private:
    Weak<RewardGeneratorDisplayController> _MultiRewardDisplay;
};

/// Opens that bubble for an authored chest.
class ChestContentInfoBubbleButton final : public BaseInfoBubbleButton<Ref<ChestDefinition>> {
    REFLECTED(ChestContentInfoBubbleButton);

public:
    /// Sets the chest first, then asks the base.
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    Ref<ChestDefinition> _ChestDefinition;
};

/// Opens it for the chest that a star chest's view shows.
class StarChestContentInfoBubbleButton final : public BaseInfoBubbleButton<Ref<ChestDefinition>> {
    REFLECTED(StarChestContentInfoBubbleButton);

public:
    /// Sets the chest first, then asks the base.
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    Weak<StarChestDisplay> _StarChestDisplay;
};

}  // namespace Entities
