#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Engine/Text/Text.h"
#include "Korrin/Localization/LocalizedStringParams.h"

/// Terms and single variables are set on the LocalizedString itself, or on the Text that shows it.
namespace Korrin::LocalizedStringExtensions {

/// Splits at the first "/"; a term without one changes nothing.
void SetTerm(LocalizedString& reference, std::string_view term);
void SetTerm(LocalizedString& reference, std::string table, std::string entry);
/// "Table/Entry"; none for an empty reference.
std::optional<std::string> GetTerm(const LocalizedString& reference);
/// Adds the variable, or sets the one of that name; the variable stays on the reference.
template <class TValue>
void SetParameterValue(LocalizedString& reference, std::string_view name, const TValue& value) {
    reference.Set(name, value);
}

/// UNDEFINED in place of an empty reference.
const LocalizedString& GetSafe(const LocalizedString& reference);
std::string GetSafeLocalizedString(const LocalizedString& reference, const std::optional<std::string>& fallback = {});

/// Sets the variables, which stay on the reference, and gives its text. An empty reference gives the empty text.
std::string WithLocalizedParameters(LocalizedString& reference, const OrderedMap<std::string, std::string>& parameters);

/// Throws for a key that comes twice, before it changes anything.
template <std::derived_from<ILocalizedStringParam> TParam>
std::string WithLocalizedParameters(LocalizedString& reference, const std::vector<Ref<TParam>>& parameters) {
    OrderedMap<std::string, std::string> texts;
    for (const Ref<TParam>& parameter : parameters) {
        if (!texts.emplace(parameter->Key(), parameter->Value()).second) {
            throw std::invalid_argument("The parameter '" + parameter->Key() + "' is given twice");
        }
    }
    return WithLocalizedParameters(reference, texts);
}

}  // namespace Korrin::LocalizedStringExtensions

/// The same on the label that shows a localized string: the engine's Text.
namespace Korrin::LocalizeStringEventExtensions {

/// Gives the label a new string of that term.
void SetTerm(Text& component, std::string_view term);
/// The label keeps a copy: a localized string is a plain value, so the variables that the label is given later stay
/// on the label, and those set on the caller's string afterwards do not reach it. Shared, a string authored once would
/// carry one label's variables into every other field and label that shows it.
void SetTerm(Text& component, const LocalizedString& localizedString);
/// Shows the string's text again now.
void OnLocalize(Text& component);
/// Without `refresh` the label shows the value from its next refresh on.
template <class TValue>
void SetParameterValue(Text& component, std::string_view name, const TValue& value, bool refresh) {
    component.SetVariable(name, value, refresh);
}

}  // namespace Korrin::LocalizeStringEventExtensions
