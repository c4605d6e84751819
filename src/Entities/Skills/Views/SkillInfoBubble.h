#pragma once

#include "Entities/Prelude.h"
#include "Korrin/InfoBubbles/InfoBubbleButtons.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"

namespace Entities {

class ASkillInstance;
class SkillDisplay;

using SkillInfoBubbleDefinition = RuntimeInfoBubbleDefinition<Ref<ASkillInstance>>;

/// Explains the skill of a display that is too small to do so itself.
class SkillInfoBubbleButton final : public BaseInfoBubbleButton<Ref<ASkillInstance>> {
    REFLECTED(SkillInfoBubbleButton);

public:
    /// The card's skill becomes the bubble's data.
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    Weak<SkillDisplay> _Display;
};

/// The bubble that it opens.
class SkillInfoBubbleController final : public AInfoBubbleController<SkillInfoBubbleDefinition> {
    REFLECTED(SkillInfoBubbleController);

public:
    void SetDefinition(SkillInfoBubbleDefinition& definition) override;

private:
    Weak<SkillDisplay> _Display;
};

}  // namespace Entities
