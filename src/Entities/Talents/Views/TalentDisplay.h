#pragma once

#include "Engine/Scene/Component.h"
#include "Entities/Prelude.h"
#include "Entities/Talents/TalentDefinition.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Text;
}
namespace Korrin {
class AToggleableBehaviour;
class TweenAnimationController;
}  // namespace Korrin

namespace Entities {

class VisualInfoBubbleButton;

/// The card of one talent.
class TalentDisplay final : public Component {
    REFLECTED(TalentDisplay);

public:
    const Ref<TalentDefinition>& Definition() const { return _Definition; }
    void Initialize(const TalentRarityVisualConfig& rarityVisualConfig);
    void Refresh();
    /// The roll passes over it.
    void PlayHighlight();
    /// The roll has ended on it.
    void PlaySelect();

private:
    void OnDisable() override;
    Task<> ExplainAfterBurst(CancellationToken token);

    Ref<TalentDefinition> _Definition;
    VisualSwitcherBundle _Visual;
    Weak<Text> _LevelText;
    Weak<AToggleableBehaviour> _LockedToggle;
    Weak<TweenAnimationController> _HighlightAnimation;
    Weak<TweenAnimationController> _SelectAnimation;
    Weak<SceneObject> _InfoBubbleRoot;  ///< Read by nobody: the bubble button knows where it opens.
    Weak<Text> _ModifierValue;
    Weak<SceneObject> _UnlockParticlesRoot;
    Weak<VisualInfoBubbleButton> _BubbleButton;

    Ref<SceneObject> _unlockParticles;
    Weak<SceneObject> _lastBurst;
};

}  // namespace Entities
