/*
 * Small views for parts of a tower: its category, the tower itself, a perk and its attributes. The
 * first three pass what they are given to widgets and visual presets, and the tower's view hands
 * the category on to a nested category view. The attribute view computes instead: it takes a base
 * value and applies the current modifiers that reach the tower.
 */
#include "Entities/Loadout/Views/RedadDisplays.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Modifiers/ModifierConstraints.h"
#include "Entities/Modifiers/ModifierKinds.h"
#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Attributes/AttributeSet.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CustomUI/AtomicDisplay.h"
#include "Korrin/Modifiers/AModifierApplyConstraint.h"
#include "Korrin/Modifiers/IModifier.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(RedadCategoryDisplay, Component) {
    FIELD(_ParentAtomicDisplay);
    FIELD(_VisualSwitcherBundle);
}

REFLECT(RedadInstanceDisplay, Component) {
    FIELD(_ParentAtomicDisplay);
    FIELD(_VisualSwitcherBundle);
    FIELD(_RedadCategoryDisplay);
}

REFLECT(RedadPerkDisplay, Component) {
    FIELD(_LevelText).Required();
    FIELD(_ActiveToggle).Required();
    FIELD(_Visual);
}

REFLECT(LoadoutAttributeDisplay, AttributeDisplay) {}

namespace {

// Tells by the constraint's class whether a modifier counts for this tower. A constraint on the
// player passes even without a tower; the others need one. A constraint of any further class gives
// false, so its modifier is left out of the shown value.
bool Reaches(AModifierApplyConstraint* constraint, const ARedadDefinition<>* redad) {
    if (Cast<PlayerModifierApplyConstraint>(constraint)) return true;
    if (!redad) return false;
    // A constraint that names a tower is settled here: if it names another one, the damage type is
    // not tried.
    if (const auto* named = Cast<IRedadModifierConstraint>(constraint)) return named->RedadDefinition() == redad;
    const auto* typed = Cast<TowersByDamageTypeModifierConstraint>(constraint);
    return typed && typed->DamageType() == redad->DamageType();
}

}  // namespace

void RedadCategoryDisplay::SetRedadCategory(RedadCategoryDefinition* category) {
    if (_ParentAtomicDisplay) _ParentAtomicDisplay->DisplayObject(category);
    // Without a category the presets stay as they were last applied.
    if (category) _VisualSwitcherBundle.ApplyPresets(category->Visual());
}

void RedadInstanceDisplay::SetRedad(RedadInstance& redadInstance) {
    if (_ParentAtomicDisplay) _ParentAtomicDisplay->DisplayObject(&redadInstance);
    _VisualSwitcherBundle.ApplyPresets(redadInstance.GetVisuals());
    if (_RedadCategoryDisplay) _RedadCategoryDisplay->SetRedadCategory(redadInstance.Definition()->Category().Get());
}

void RedadPerkDisplay::SetPerk(const RedadLevelOverrides* perk, bool active) {
    // Leaves before any change, so the view keeps showing the last perk it was given.
    if (!perk) return;
    _LevelText->SetText(std::to_string(perk->Level()));
    _ActiveToggle->SetState(active);
    _Visual.ApplyPresets(perk->Visual());
}

// For a holder that isn't a tower definition the cast gives null, and then only the modifiers on
// the player apply.
AttributeValue LoadoutAttributeDisplay::ModifyValue(AttributeDefinition& definition, IAttributeSetHolder& holder,
                                                    AttributeValue value) {
    const auto* redad = Cast<ARedadDefinition<>>(&holder);
    // Generic, so that float and whole attributes share one loop. The variable is a temporary
    // built from the value, and is read once all matching modifiers are on it.
    const auto modify = [&](auto variable) -> AttributeValue {
        for (const Ref<IModifier<>>& modifier : AGame::Service<ModifierManager>()->CurrentModifiers()) {
            const auto* stat = Cast<IAttributeModifier>(modifier.Get());
            if (stat && stat->Attribute() == &definition && Reaches(modifier->Constraint().Get(), redad)) {
                variable.SetModifier(*modifier);
            }
        }
        return variable.CurrentValue();
    };
    if (definition.GetType() == AttributeType::Float) return modify(FloatModifiableVariable(AsFloat(value)));
    // A whole attribute whose value comes as a float is rounded before the modifiers apply: 2.7
    // goes in as 3.
    const int* whole = std::get_if<int>(&value);
    return modify(IntModifiableVariable(whole ? *whole : Math::RoundToInt(AsFloat(value))));
}

}  // namespace Entities
