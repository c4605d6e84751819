#pragma once

#include <typeinfo>
#include <variant>
#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Korrin {
class ABaseNumberFormatterDefinition;
class AModifierApplyConstraint;
class AToggleableBehaviour;
class VisualPresetDisplay;
}  // namespace Korrin

namespace Entities {

class GemBonusDefinition;

/// One line of the bonus totals: the sum of every socketed modifier of one kind and constraint.
struct GemBonusEntry {
    Ref<Entities::GemBonusDefinition> GemBonusDefinition;  ///< Of the first gem that made the line.
    std::variant<int, float> Value;
    const ABaseNumberFormatterDefinition* Formatter = nullptr;
    VisualBundles VisualBundle;
    Ref<AModifierApplyConstraint> ModifierConstraint;
    const std::type_info* ModifierType = nullptr;  ///< The run-time class of the modifier.
};

/// The totals of the bonuses of every gem socketed in the active set, one line per kind of modifier.
std::vector<GemBonusEntry> CollectGemBonusTotals();

/// One line of the bonus totals.
class GemBonusTotalValueDisplay final : public AViewBehaviour {
    REFLECTED(GemBonusTotalValueDisplay);

public:
    void Initialize(GemBonusEntry entry);
    void RefreshValue();

private:
    void OnShow() override;
    void OnHide() override;

    VisualSwitcherBundle _VisualDisplay;
    Weak<VisualPresetDisplay> _RedadDisplay;
    Weak<AToggleableBehaviour> _ToggleRedadDisplayActive;  ///< On while the line is for one tower.
    Weak<Text> _ValueText;
    Ref<ABaseNumberFormatterDefinition> _DefaultValueFormatter;

    std::optional<GemBonusEntry> _gemBonusEntry;
};

/// The window that sums up what the socketed gems give.
class GemBonusDisplayWindowController final : public WindowController<> {
    REFLECTED(GemBonusDisplayWindowController);

private:
    void PrepareToOpenWindow() override;

    DynamicObjectList<GemBonusTotalValueDisplay> _AttributeDisplays;
    Weak<AToggleableBehaviour> _NoModifiersToggle;
};

}  // namespace Entities
