#pragma once

#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Math/Random.h"
#include "Engine/Scene/Component.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class AttributeDisplay;
class CurrencyDisplay;
inline namespace View {
class IParentViewBehaviour;
}  // namespace View
}  // namespace Korrin

namespace Entities {

class AttachmentConfig;
class LoadoutManager;
class RedadCategoryDefinition;
class RedadCategoryDisplay;
class RedadInstanceDisplay;
class RedadMaterialDisplay;
class RedadPerkDisplay;

/// A tower of the roster. Every part is optional, so that it serves a small card as well as a whole window.
class LoadoutRedadDisplay : public Component {
    REFLECTED(LoadoutRedadDisplay);

public:
    /// How a tower picks what it acts on, as far as there is a word for it.
    enum class Targeting {
        Unnamed,
        Closest,
        ClosestWithPriority,
        Strongest,
        Weakest,
        Random,
        Self,
        StraightLine,
        SweepingLine
    };

    static Targeting TargetingOf(const AttachmentConfig& config);

    const Ref<ARedadDefinition<>>& RedadDefinition() const { return _redad; }
    /// Null is an empty card.
    void SetRedad(Ref<ARedadDefinition<>> redad);
    void RefreshDisplay();
    void PlayLevelUpAnimation();

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OpenWindow();
    void ShowStanding();
    void ShowUpgrade();
    void ShowAttributes();
    /// The attachment's targeting in words; empty for one that has no name.
    void SetTargettingText(const AttachmentConfig& config);
    void ShowPerks();

    std::vector<Weak<Button>> _OpenWindowButtons;
    Weak<AToggleableBehaviour> _EmptyToggle;
    Weak<AToggleableBehaviour> _LockedToggle;
    Weak<AToggleableBehaviour> _MaxLevelToggle;
    Weak<AToggleableBehaviour> _CanUpgradeToggle;  ///< Also on at the last level.
    Weak<AToggleableBehaviour> _EquippedToggle;
    Weak<AToggleableBehaviour> _IsUnlockableToggle;
    Weak<AMultiStateBehaviour> _RedadCategoryState;  ///< Has a state for each category's id.
    Weak<Text> _UnlocksAtLevelText;
    Weak<Text> _LevelText;
    Weak<Text> _PowerText;
    Weak<Text> _TargetingText;
    OrderedMap<Targeting, LocalizedString> _TargetingNames;
    VisualSwitcherBundle _Visual;
    Weak<RedadMaterialDisplay> _UpgradeMaterialsDisplay;
    Weak<CurrencyDisplay> _UpgradePriceDisplay;
    Weak<RedadCategoryDisplay> _CategoryDisplay;
    std::vector<Weak<RedadInstanceDisplay>> _CardDisplays;  ///< By tier.
    std::vector<Weak<RedadPerkDisplay>> _PerkDisplays;
    Weak<AttributeDisplay> _CooldownDisplay;
    std::vector<Weak<AttributeDisplay>> _AttributeDisplays;
    float _LevelUpAnimationDelay = 0.1f;
    float _LevelUpAnimationIntervalBetweenAttributes = 0.1f;

    Ref<ARedadDefinition<>> _redad;
};

/// A card that can be offered as the slot for another tower.
class EquipLoadoutRedadDisplay final : public LoadoutRedadDisplay {
    REFLECTED(EquipLoadoutRedadDisplay);

public:
    /// The select button calls `onSelected` until the selection ends.
    void InitializeSelection(Action<> onSelected);
    /// The select button goes dim and loses every listener.
    void TerminateSelection();

private:
    void OnWake() override;

    Weak<AToggleableBehaviour> _EquipSelectionToggle;
    Weak<Button> _EquipSelectButton;
};

/// A card, and the toggle that shows it.
class RedadLoadoutElementDisplay final : public Component {
    REFLECTED(RedadLoadoutElementDisplay);

    Weak<AToggleableBehaviour> _ActiveToggle;
    Weak<LoadoutRedadDisplay> _Display;
};

/// The equipped towers.
class LoadoutEquippedTowersDisplay final : public AViewBehaviour {
    REFLECTED(LoadoutEquippedTowersDisplay);

public:
    void Refresh();

private:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnShow() override;
    void OnHide() override;

    Ref<RedadCategoryDefinition> _RedadCategory;  ///< None: those of all categories.
    DynamicObjectList<LoadoutRedadDisplay> _RedadDisplays;

    Weak<LoadoutManager> _loadoutManager;
};

}  // namespace Entities
