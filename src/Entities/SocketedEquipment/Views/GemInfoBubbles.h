#pragma once

#include "Entities/Prelude.h"
#include "Korrin/InfoBubbles/InfoBubbleButtons.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"

namespace Entities {

class GemDisplay;
class GemInstance;
class GemRewardPreset;
class GemRewardPresetDisplay;

using GemInfoBubbleDefinition = RuntimeInfoBubbleDefinition<Ref<GemInstance>>;
using GemRewardPresetInfoBubbleDefinition = RuntimeInfoBubbleDefinition<Ref<GemRewardPreset>>;

/// Explains the gem that a display shows: its bonus at its rarity.
class GemInfoBubbleButton final : public BaseInfoBubbleButton<Ref<GemInstance>> {
    REFLECTED(GemInfoBubbleButton);

    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

    Weak<GemDisplay> _GemDisplay;
};

/// The bubble that it opens.
class GemInfoBubbleController final : public AInfoBubbleController<GemInfoBubbleDefinition> {
    REFLECTED(GemInfoBubbleController);

    void SetDefinition(GemInfoBubbleDefinition& definition) override;

    Weak<GemDisplay> _GemDisplay;
};

/// Explains what a gem reward may give: its lowest and highest rarity.
class GemRewardPresetInfoBubbleButton final : public BaseInfoBubbleButton<Ref<GemRewardPreset>> {
    REFLECTED(GemRewardPresetInfoBubbleButton);

    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

    Weak<GemRewardPresetDisplay> _GemRewardPresetDisplay;
};

/// The bubble that it opens.
class GemRewardPresetInfoBubbleController final : public AInfoBubbleController<GemRewardPresetInfoBubbleDefinition> {
    REFLECTED(GemRewardPresetInfoBubbleController);

    void SetDefinition(GemRewardPresetInfoBubbleDefinition& definition) override;

    Weak<GemRewardPresetDisplay> _GemRewardPresetDisplay;
};

}  // namespace Entities
