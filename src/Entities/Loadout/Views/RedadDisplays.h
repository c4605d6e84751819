#pragma once

#include "Engine/Scene/Component.h"
#include "Entities/Level/Towers/Definitions/RedadLevelOverrides.h"
#include "Entities/Prelude.h"
#include "Korrin/Attributes/AttributeDisplay.h"
#include "Korrin/Attributes/AttributeValue.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Korrin::inline Attributes {
class AttributeDefinition;
class IAttributeSetHolder;
}  // namespace Korrin::inline Attributes

namespace Korrin {
class AToggleableBehaviour;
class ParentAtomicDisplay;
}  // namespace Korrin

namespace Entities {

class RedadCategoryDefinition;
class RedadInstance;

struct RedadLevelOverrides;

/// Shows a category of towers.
class RedadCategoryDisplay final : public Component {
    REFLECTED(RedadCategoryDisplay);

public:
    void SetRedadCategory(RedadCategoryDefinition* category);

private:
    Weak<ParentAtomicDisplay> _ParentAtomicDisplay;
    VisualSwitcherBundle _VisualSwitcherBundle;
};

/// Shows a tower at one tier.
class RedadInstanceDisplay final : public Component {
    REFLECTED(RedadInstanceDisplay);

public:
    void SetRedad(RedadInstance& redadInstance);

private:
    Weak<ParentAtomicDisplay> _ParentAtomicDisplay;
    VisualSwitcherBundle _VisualSwitcherBundle;
    Weak<RedadCategoryDisplay> _RedadCategoryDisplay;
};

/// Shows a perk, its level, and whether the tower has reached that.
class RedadPerkDisplay final : public Component {
    REFLECTED(RedadPerkDisplay);

public:
    /// Nothing for no perk.
    void SetPerk(const RedadLevelOverrides* perk, bool active);

private:
    Weak<Text> _LevelText;
    Weak<AToggleableBehaviour> _ActiveToggle;
    VisualSwitcherBundle _Visual;
};

/// Shows an attribute of a tower as it will be in a run, with the player's lasting modifiers.
class LoadoutAttributeDisplay final : public AttributeDisplay {
    REFLECTED(LoadoutAttributeDisplay);

    AttributeValue ModifyValue(AttributeDefinition& definition, IAttributeSetHolder& holder,
                               AttributeValue value) override;
};

}  // namespace Entities
