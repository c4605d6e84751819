/*
 * Registers the non-template legacy requirement bases for reflection and defines the members kept
 * out of the header.
 */
#include "Korrin/Conditions/LegacyRequirements.h"

#include "Korrin/Utils/Helpers/FormatHelper.h"

namespace Korrin {

REFLECT(ALegacyRequirement, Object) {
    FIELD(_unlocked);
}

REFLECT(ALegacyBoolRequirement, ALegacyRequirement) {
    FIELD(_ActivationRule).Json("ActivationRule");
}

bool ALegacyBoolRequirement::IsMet() const {
    switch (_ActivationRule) {
        case LegacyBoolActivationRule::IsTrue: return SourceValue();
        case LegacyBoolActivationRule::IsFalse: return !SourceValue();
    }
    throw std::out_of_range("Unknown activation rule");
}

std::string ALegacyDoubleRequirement::GetActivationDisplayValue() const {
    return FormatHelper::FormatLargeNumber(ActivationValue());
}

// Not capped, unlike the int version: a progress of 12 towards 10 is formatted as 12. The start
// value is already subtracted.
std::string ALegacyDoubleRequirement::GetCurrentDisplayValue() const {
    return FormatHelper::FormatLargeNumber(Progress());
}

}  // namespace Korrin
