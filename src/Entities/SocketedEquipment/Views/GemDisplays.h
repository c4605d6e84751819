#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "Engine/Math/Color.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/Modifiers/IModifier.h"
#include "Korrin/Rewards/Views/MinMaxDisplay.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplays.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin::inline Modifiers {
class AModifierApplyConstraint;
}  // namespace Korrin::inline Modifiers

namespace Korrin::inline Modifiers::inline Templates {
class ILevelableModifierTemplate;
}  // namespace Korrin::inline Modifiers::inline Templates

namespace Korrin {
class AToggleableBehaviour;
class CurrencyDisplay;
class VisualPresetDisplay;
}  // namespace Korrin

namespace Entities {

class ARandomBlueprintRewardPreset;
class GemInstance;
class GemRewardInstance;
class GemRewardPreset;
class LevelableModifierValueDisplay;
class RarityDefinition;

/// The tower that a modifier's constraint names, or null.
ARedadDefinition<>* ConstrainedRedad(const AModifierApplyConstraint* constraint);
/// The value of an int or a float modifier, where it is not 0; nothing for a 0 and for any other kind.
std::optional<std::variant<int, float>> NonZeroValue(const IModifier<>* modifier);

/// The values of a list of levelled modifier templates, such as a gem's bonus at its rarity, and the tower they are
/// for when they are for one.
class BonusModifiersDisplay final : public Component {
    REFLECTED(BonusModifiersDisplay);

public:
    /// Leaves out templates that come to nothing at that level. Of several towers, the last template's is shown.
    void DisplayModifiers(const std::vector<Ref<ILevelableModifierTemplate>>& templates, int level);

private:
    void OnWake() override;

    Weak<VisualPresetDisplay> _RedadDisplay;
    Weak<AToggleableBehaviour> _ToggleRedadDisplayActive;  ///< On while a tower is shown.
    Weak<AToggleableBehaviour> _ToggleIsEmpty;
    DynamicObjectList<LevelableModifierValueDisplay> _ModifierDisplays;
};

/// One modifier preset's line, which its owner shows or hides.
class ModifierPresetDisplay final : public Component {
    REFLECTED(ModifierPresetDisplay);

public:
    void SetVisible(bool visible);

private:
    Weak<AToggleableBehaviour> _VisibilityToggle;
    Weak<AToggleableBehaviour> _UnlockedToggle;
    Weak<VisualPresetDisplay> _RarityDisplay;
    Weak<Text> _ModifierDescriptionText;
    bool _UseUnlockColoredText = false;
    Color _UnlockedTextColor = Color::WHITE;
};

/// One gem, or an empty place for one, with its marks.
class GemDisplay final : public Component {
    REFLECTED(GemDisplay);

public:
    Entities::GemInstance* GetGemInstance() const { return _gem.Get(); }
    void SetGem(Entities::GemInstance* gem);
    void RefreshState();
    /// An empty display never shows as selected.
    void SetSelected(bool selected);
    void SetInteractable(bool interactable);
    Engine::Button* GetButton() const { return _Button.Get(); }

private:
    void OnDestroy() override;
    void OnGemChanged(Weak<Entities::GemInstance>) { RefreshState(); }

    VisualSwitcherBundle _Visual;
    Weak<AToggleableBehaviour> _ToggleIsNew;
    Weak<AToggleableBehaviour> _ToggleIsRecommendedForEquip;
    Weak<AToggleableBehaviour> _ToggleEmpty;
    Weak<AToggleableBehaviour> _ToggleSelected;
    Weak<AToggleableBehaviour> _ToggleInteractable;
    Weak<AToggleableBehaviour> _ToggleEquippedInAnotherEquipmentSet;
    Weak<AToggleableBehaviour> _ToggleLockedForMerge;
    Weak<BonusModifiersDisplay> _BonusModifiersDisplay;
    Weak<Engine::Button> _Button;

    Ref<Entities::GemInstance> _gem;
};

/// A socket of an item: its gem, and the button that takes the gem out.
class EquippedGemDisplay final : public AViewBehaviour {
    REFLECTED(EquippedGemDisplay);

public:
    Entities::GemInstance* GetGemInstance() const { return _gem.Get(); }
    Entities::GemDisplay& GetGemDisplay() const { return *_GemDisplay; }
    /// The gem display's.
    Engine::Button* GetButton() const { return _GemDisplay->GetButton(); }
    void SetGem(Entities::GemInstance* gem);
    void SetSelected(bool selected);
    void SetReplaceModeActive(bool active);

    Signal<EquippedGemDisplay&> SignalRequestUnequip;

private:
    void OnShow() override;
    void OnHide() override;
    void OnUnequipClicked() { SignalRequestUnequip.Dispatch(*this); }

    Weak<Entities::GemDisplay> _GemDisplay;
    Weak<Engine::Button> _UnequipButton;
    Weak<AToggleableBehaviour> _ReplaceModeToggle;

    Ref<Entities::GemInstance> _gem;
};

/// A gem in a list of rewards.
class GemRewardInstanceDisplay final : public ARewardInstanceDisplay<GemRewardInstance> {
    REFLECTED(GemRewardInstanceDisplay);

private:
    void Display(GemRewardInstance& reward) override;

    Weak<GemDisplay> _GemDisplay;
    Weak<Text> _AmountText;
    std::string _AmountTextPrefix = "+";  ///< Before the count.
};

/// What a gem reward may give: the looks of its lowest and its highest rarity, and how many.
class GemRewardPresetDisplay final : public ARewardPresetDisplay<GemRewardPreset> {
    REFLECTED(GemRewardPresetDisplay);

public:
    /// The window of the preset shown last, with the preset's defaults.
    const Ref<RarityDefinition>& MinRarity() const { return _minRarity; }
    const Ref<RarityDefinition>& MaxRarity() const { return _maxRarity; }

protected:
    void DisplayRewardInternal(GemRewardPreset& preset, const GeneratorContext& context) override;

private:
    VisualSwitcherBundle _MinRarityDisplay;
    VisualSwitcherBundle _MaxRarityDisplay;
    Weak<AToggleableBehaviour> _IsSingleRarityToggle;  ///< On when both ends are the same rarity.
    MinMaxDisplay<> _Amount;

    Ref<RarityDefinition> _minRarity;
    Ref<RarityDefinition> _maxRarity;
};

/// How many blueprints of a random item a reward gives, shown as the equipment's blueprints of no item in particular.
class RandomBlueprintRewardPresetDisplay final : public ARewardPresetDisplay<ARandomBlueprintRewardPreset> {
    REFLECTED(RandomBlueprintRewardPresetDisplay);

protected:
    void DisplayRewardInternal(ARandomBlueprintRewardPreset& preset, const GeneratorContext& context) override;

private:
    Weak<CurrencyDisplay> _CurrencyDisplay;
};

}  // namespace Entities
