/*
 * Pushes modifier values into on-screen texts and visual presets. Each of the three components is
 * passive: a caller hands SetValue a modifier or template, and the strings are written once with
 * no link kept to the source. A value or level that changes later therefore needs another SetValue
 * call.
 */
#include "Entities/Modifiers/ModifierDisplays.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Korrin/Modifiers/IModifier.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Entities {

REFLECT(LevelableModifierValueDisplay, Component) {
    FIELD(_TotalValue);
    FIELD(_IncrementValue);
    FIELD(_VisualPresetDisplay);
}

REFLECT(ModifierTemplateValueDisplay, Component) {
    FIELD(_Value);
    FIELD(_VisualPresetDisplay);
}

REFLECT(ModifierValueDisplay, Component) {
    FIELD(_ModifierValue).Required();
    FIELD(_Formatter);
}

void LevelableModifierValueDisplay::SetValue(const ILevelableModifierTemplate& modifier, int level) {
    if (_TotalValue) _TotalValue->SetText(modifier.GetFormatedValue(level));
    if (_IncrementValue) _IncrementValue->SetText(modifier.GetFormatedIncrementValue(level));
    if (_VisualPresetDisplay) _VisualPresetDisplay->ApplyPresets(modifier.GetVisuals());
}

void ModifierTemplateValueDisplay::SetValue(const ISimpleModifierTemplate& modifier) {
    if (_Value) _Value->SetText(modifier.GetFormatedValue());
    if (_VisualPresetDisplay) _VisualPresetDisplay->ApplyPresets(modifier.GetVisuals());
}

void ModifierValueDisplay::SetValue(const IModifier<>& modifier) {
    // With no formatter the modifier's own string is used. With one, only an INumericModifier can
    // be formatted, so another kind clears the text instead of leaving the previous value on it.
    if (!_Formatter) return _ModifierValue->SetText(modifier.GetStringValue());
    const auto* numeric = Cast<INumericModifier>(&modifier);
    _ModifierValue->SetText(numeric ? numeric->GetStringValue(*_Formatter) : "");
}

}  // namespace Entities
