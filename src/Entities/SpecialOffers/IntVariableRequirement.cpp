/*
 * Feeds the current value of an int variable into the base requirement and passes on its changes
 * while listeners are registered.
 */
#include "Entities/SpecialOffers/IntVariableRequirement.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/Variables/AVariable.h"

namespace Entities {

REFLECT(IntVariableRequirement, AIntRequirement) {
    FIELD(_Variable).Required();
}

void IntVariableRequirement::RegisterListeners() {
    if (_Variable) _Variable->OnChangedEvent.Add({this, &IntVariableRequirement::OnVariableChanged});
}

void IntVariableRequirement::UnregisterListeners() {
    if (_Variable) _Variable->OnChangedEvent.Remove({this, &IntVariableRequirement::OnVariableChanged});
}

// An unset variable gives no value rather than 0, which would look like a real reading.
std::optional<int> IntVariableRequirement::TryGetValue() const {
    return _Variable ? std::optional(_Variable->Value()) : std::nullopt;
}

}  // namespace Entities
