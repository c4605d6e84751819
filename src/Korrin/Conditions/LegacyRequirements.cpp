#include "Korrin/Conditions/LegacyRequirements.h"

#include "Korrin/Utils/Helpers/FormatHelper.h"

namespace Korrin {

REFLECT(ALegacyRequirement, Object) {
    FIELD(_unlocked);
}

REFLECT(ALegacyBoolRequirement, ALegacyRequirement) {
    FIELD(_ActivationRule).Json("ActivationRule");
}

std::string ALegacyDoubleRequirement::GetActivationDisplayValue() const {
    return FormatHelper::FormatLargeNumber(ActivationValue());
}

std::string ALegacyDoubleRequirement::GetCurrentDisplayValue() const {
    return FormatHelper::FormatLargeNumber(Progress());
}

}  // namespace Korrin
