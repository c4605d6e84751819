#include "Korrin/Localization/LocalizedStringExtensions.h"

namespace Korrin::LocalizedStringExtensions {

const LocalizedString& GetSafe(const LocalizedString& reference) {
    return reference.IsEmpty() ? LocalizedString::UNDEFINED : reference;
}

std::string GetSafeLocalizedString(const LocalizedString& reference, const std::optional<std::string>& fallback) {
    return reference.IsEmpty() ? fallback.value_or(std::string(LocalizedString::UNDEFINED_TERM)) : reference.ToString();
}

std::string WithLocalizedParameters(LocalizedString& reference,
                                    const OrderedMap<std::string, std::string>& parameters) {
    if (reference.IsEmpty()) return "";
    for (const auto& [name, text] : parameters) reference.Set(name, text);
    return reference.ToString();
}

}  // namespace Korrin::LocalizedStringExtensions
