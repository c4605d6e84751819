#pragma once

#include "Entities/Level/Attachments/AttachmentTemplates.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Korrin/CustomUI/AtomicDisplay.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

/// A button that opens the window about its tower.
class OpenRedadInfoWindow final : public AChildAtomicDisplay<RedadInstance> {
    REFLECTED(OpenRedadInfoWindow);

public:
    void DisplayTargetType(RedadInstance& instance) override;

private:
    void Open();

    Ref<WindowDefinition> _RedadInfoWindow;
    Weak<Button> _Button;

    Ref<RedadInstance> _instance;
};

/// A tower's look at its tier.
class RedadVisualsDisplay final : public AChildAtomicDisplay<RedadInstance> {
    REFLECTED(RedadVisualsDisplay);

public:
    void DisplayTargetType(RedadInstance& instance) override { _Visuals.ApplyPresets(instance.GetVisuals()); }

private:
    VisualSwitcherBundle _Visuals;
};

/// A tower's tier.
class RedadTierDisplay final : public AChildAtomicDisplay<RedadInstance> {
    REFLECTED(RedadTierDisplay);

public:
    void DisplayTargetType(RedadInstance& instance) override;

private:
    Weak<Text> _TierText;
    std::string _Prefix;
    Weak<AToggleableBehaviour> _IsMaxLevelToggle;
};

/// A tower's figures at its tier: in a run, of the tower on the wall as it now acts, with the run's skills on them. Its
/// words are in the string table TowerInfo.
class RedadStatsDisplay final : public AChildAtomicDisplay<RedadInstance> {
    REFLECTED(RedadStatsDisplay);

public:
    void DisplayTargetType(RedadInstance& instance) override;

private:
    void ShowAction(const AttachmentConfig& config, AAttachmentController<>* standing);
    void ShowRange(const AttachmentConfig& config);

    Weak<AToggleableBehaviour> _RedadRangeDisplayToggle;
    Weak<Text> _RedadRangeText;
    Weak<Text> _ItemPowerDisplay;
    Weak<Text> _TargetingText;
    Weak<AToggleableBehaviour> _RedadActionDisplayToggle;
    Weak<Text> _RedadActionValueText;
    Weak<Text> _RedadActionLabelText;
    Weak<AToggleableBehaviour> _RedadCooldownDisplayToggle;
    Weak<Text> _RedadCooldownText;
};

}  // namespace Entities
