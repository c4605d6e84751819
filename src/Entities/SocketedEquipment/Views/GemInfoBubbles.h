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

public:
    /// Takes its data from the linked display first, when it has one.
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    Weak<GemDisplay> _GemDisplay;
};

/// The bubble that it opens.
class GemInfoBubbleController final : public AInfoBubbleController<GemInfoBubbleDefinition> {
    REFLECTED(GemInfoBubbleController);

public:
    void SetDefinition(GemInfoBubbleDefinition& definition) override;

private:
    Weak<GemDisplay> _GemDisplay;
};

/// Explains what a gem reward may give: its lowest and highest rarity.
class GemRewardPresetInfoBubbleButton final : public BaseInfoBubbleButton<Ref<GemRewardPreset>> {
    REFLECTED(GemRewardPresetInfoBubbleButton);

public:
    /// Takes its data from the linked display first, when it has one.
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    Weak<GemRewardPresetDisplay> _GemRewardPresetDisplay;
};

/// The bubble that it opens.
class GemRewardPresetInfoBubbleController final : public AInfoBubbleController<GemRewardPresetInfoBubbleDefinition> {
    REFLECTED(GemRewardPresetInfoBubbleController);

public:
    void SetDefinition(GemRewardPresetInfoBubbleDefinition& definition) override;

private:
    Weak<GemRewardPresetDisplay> _GemRewardPresetDisplay;
};

}  // namespace Entities
