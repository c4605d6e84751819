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

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin::inline Modifiers {
class AModifierApplyConstraint;
class IModifierProvider;
}  // namespace Korrin::inline Modifiers

namespace Korrin {
class AToggleableBehaviour;
class VisualPresetDisplay;
}  // namespace Korrin

namespace Entities {

class GemBonusDefinition;
class SocketedEquipmentManager;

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
std::vector<GemBonusEntry> CollectGemBonusTotals(SocketedEquipmentManager& equipment);

/// One line of the bonus totals.
class GemBonusTotalValueDisplay final : public AViewBehaviour {
    REFLECTED(GemBonusTotalValueDisplay);

public:
    void Initialize(GemBonusEntry entry);
    /// The total is written only while the view is shown, when it knows the equipment service.
    void RefreshValue();
    /// The line's bonus, or null.
    Ref<GemBonusDefinition> GemDefinition() const;
    /// The line's formatter, or else the default one.
    const ABaseNumberFormatterDefinition* Formatter() const;
    /// The equipment service, while the view is shown.
    const Weak<SocketedEquipmentManager>& AttributesManager() const { return _attributesManager; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnModifiersUpdated(IModifierProvider& provider);

    VisualSwitcherBundle _VisualDisplay;
    Weak<VisualPresetDisplay> _RedadDisplay;
    Weak<AToggleableBehaviour> _ToggleRedadDisplayActive;  ///< On while the line is for one tower.
    Weak<Text> _ValueText;
    Ref<ABaseNumberFormatterDefinition> _DefaultValueFormatter;
    Ref<GemBonusDefinition> _GemDefinition;  ///< Authored, and read by nothing.

    std::optional<GemBonusEntry> _gemBonusEntry;
    Weak<SocketedEquipmentManager> _attributesManager;
};

/// The window that sums up what the socketed gems give.
class GemBonusDisplayWindowController final : public WindowController<> {
    REFLECTED(GemBonusDisplayWindowController);

protected:
    /// Sums the bonuses up anew each time the window is shown.
    void OnShow() override;

private:
    DynamicObjectList<GemBonusTotalValueDisplay> _AttributeDisplays;
    Weak<AToggleableBehaviour> _NoModifiersToggle;

    Weak<SocketedEquipmentManager> _equipment;
};

}  // namespace Entities
