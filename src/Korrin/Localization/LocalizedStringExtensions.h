#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Localization/LocalizedStringParams.h"

/// Terms and single variables are set on the LocalizedString itself, or on the Text that shows it.
namespace Korrin::LocalizedStringExtensions {

/// UNDEFINED in place of an empty reference.
const LocalizedString& GetSafe(const LocalizedString& reference);
std::string GetSafeLocalizedString(const LocalizedString& reference, const std::optional<std::string>& fallback = {});

/// Sets the variables, which stay on the reference, and gives its text. An empty reference gives the empty text.
std::string WithLocalizedParameters(LocalizedString& reference, const OrderedMap<std::string, std::string>& parameters);

/// Throws for a key that comes twice, before it changes anything.
template <std::derived_from<ILocalizedStringParam> Param>
std::string WithLocalizedParameters(LocalizedString& reference, const std::vector<Ref<Param>>& parameters) {
    OrderedMap<std::string, std::string> texts;
    for (const Ref<Param>& parameter : parameters) {
        if (!texts.emplace(parameter->Key(), parameter->Value()).second) {
            throw std::invalid_argument("The parameter '" + parameter->Key() + "' is given twice");
        }
    }
    return WithLocalizedParameters(reference, texts);
}

}  // namespace Korrin::LocalizedStringExtensions
