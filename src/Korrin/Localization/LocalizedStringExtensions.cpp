/*
 * Helpers that set and read the term of a localized string or text component, and that settle what
 * an empty reference yields: no term, a placeholder, a fallback or an empty text.
 */
#include "Korrin/Localization/LocalizedStringExtensions.h"

namespace Korrin::LocalizedStringExtensions {

void SetTerm(LocalizedString& reference, std::string_view term) {
    reference.SetTerm(term);
}

void SetTerm(LocalizedString& reference, std::string table, std::string entry) {
    // Table names hold no "/", so the first one is where the entry begins, whatever the entry holds.
    reference.SetTerm(table + "/" + entry);
}

std::optional<std::string> GetTerm(const LocalizedString& reference) {
    if (reference.IsEmpty()) return std::nullopt;
    return reference.Term();
}

// Returns a reference to the argument itself unless that is empty, so do not keep the result of a
// call on a temporary.
const LocalizedString& GetSafe(const LocalizedString& reference) {
    return reference.IsEmpty() ? LocalizedString::UNDEFINED : reference;
}

std::string GetSafeLocalizedString(const LocalizedString& reference, const std::optional<std::string>& fallback) {
    // The fallback is used as it stands, even if it is an empty text; only without one does the
    // undefined term appear.
    return reference.IsEmpty() ? fallback.value_or(std::string(LocalizedString::UNDEFINED_TERM)) : reference.ToString();
}

std::string WithLocalizedParameters(LocalizedString& reference,
                                    const OrderedMap<std::string, std::string>& parameters) {
    if (reference.IsEmpty()) return "";
    // The parameters are set on the caller's own reference and stay there after the call; those of
    // an earlier call are not cleared here.
    for (const auto& [name, text] : parameters) reference.Set(name, text);
    return reference.ToString();
}

}  // namespace Korrin::LocalizedStringExtensions

namespace Korrin::LocalizeStringEventExtensions {

void SetTerm(Text& component, std::string_view term) {
    // The new string carries the term alone, without parameters.
    component.SetString(LocalizedString(term));
}

void SetTerm(Text& component, const LocalizedString& localizedString) {
    component.SetString(localizedString);
}

void OnLocalize(Text& component) {
    component.RefreshString();
}

}  // namespace Korrin::LocalizeStringEventExtensions
