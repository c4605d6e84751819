/*
 * Turns a template's numbers into text for the named variables of a description. A record pairs a
 * variable's name with an optional localizer, and its PopulateParams sets the text that the
 * localizer, or else the template, returns. The localizers only choose which value to ask for and
 * which formatter to pass, while the template does the calculation and the formatting. ToLevelable
 * carries a simple template's records over to a levelable one.
 */
#include "Korrin/Modifiers/Templates/ModifierLocalizers.h"

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Korrin::inline Modifiers::inline Localization {

REFLECT(AModifierLocalizer, Object) {
    FIELD(_Formatter);
}

REFLECT(TotalLevelableModifierLocalizer, AModifierLocalizer) {}

REFLECT(IncrementLevelableModifierLocalizer, AModifierLocalizer) {}

REFLECT(ExplicitLevelLevelableModifierLocalizer, AModifierLocalizer) {
    FIELD(_Level);
}

REFLECT(SimpleModifierLocalizer, AModifierLocalizer) {}

REFLECT_STRUCT(LevelableModifierLocalizerRecord) {
    type.Shorthand("ParamName");
    FIELD(_ParamName);
    FIELD(_Localizer);
}

REFLECT_STRUCT(SimpleModifierLocalizerRecord) {
    type.Shorthand("ParamName");
    FIELD(_ParamName);
    FIELD(_Localizer);
}

// With an increment of 5 from level 1 and 3 from level 4, level 5 shows 21: three levels of 5 and
// two of 3.
std::string TotalLevelableModifierLocalizer::GetLocalizedValue(const ILevelableModifierTemplate& modifier,
                                                               int level) const {
    return modifier.GetFormatedValue(level, Formatter().Get());
}

// For the same increments, level 5 shows 3, the amount of the entry in force there and not the
// sum.
std::string IncrementLevelableModifierLocalizer::GetLocalizedValue(const ILevelableModifierTemplate& modifier,
                                                                   int level) const {
    return modifier.GetFormatedIncrementValue(level, Formatter().Get());
}

// The level passed in is ignored. With _Level at 2, the same increments show 10 at every level.
std::string ExplicitLevelLevelableModifierLocalizer::GetLocalizedValue(const ILevelableModifierTemplate& modifier,
                                                                       int) const {
    return modifier.GetFormatedValue(_Level, Formatter().Get());
}

std::string SimpleModifierLocalizer::GetLocalizedValue(const ISimpleModifierTemplate& modifier) const {
    return modifier.GetFormatedValue(Formatter().Get());
}

Ref<ILevelableModifierLocalizer> SimpleModifierLocalizer::ToLevelable() const {
    // A simple template has one value, and the total is its counterpart among levels. The
    // formatter goes along, so the number keeps its look.
    return New<TotalLevelableModifierLocalizer>(Formatter());
}

void LevelableModifierLocalizerRecord::PopulateParams(LocalizedString& text, int level,
                                                      const ILevelableModifierTemplate& modifier) const {
    text.Set(_ParamName,
             _Localizer ? _Localizer->GetLocalizedValue(modifier, level) : modifier.GetFormatedValue(level));
}

void SimpleModifierLocalizerRecord::PopulateParams(LocalizedString& text,
                                                   const ISimpleModifierTemplate& modifier) const {
    text.Set(_ParamName, _Localizer ? _Localizer->GetLocalizedValue(modifier) : modifier.GetFormatedValue());
}

LevelableModifierLocalizerRecord SimpleModifierLocalizerRecord::ToLevelable() const {
    // A missing localizer stays missing, which on the levelable side still means the total in the
    // template's own format.
    return {_ParamName, _Localizer ? _Localizer->ToLevelable() : nullptr};
}

}  // namespace Korrin::inline Modifiers::inline Localization
