/*
 * Ties a running rule's modifiable stats to its StateUpdated signal. Initialize listens to each
 * stat and Terminate stops listening, both gathering the list anew through
 * PopulateModifiableVariables. An override must give the same variables both times, or a listener
 * is left behind.
 */
#include "Entities/ModBehaviours/IModBehaviour.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"

namespace Entities {

REFLECT(ModBehaviourDefinition, SavedDefinition) {
    FIELD(_Template).Required();
}

void AModBehaviourInstance::Initialize() {
    for (AModifiableVariable<>* variable : GetAllModifiableVariables()) {
        variable->ValueChanged.AddListener(this, &AModBehaviourInstance::OnStateChangedUpdated);
    }
}

void AModBehaviourInstance::Terminate() {
    for (AModifiableVariable<>* variable : GetAllModifiableVariables()) {
        variable->ValueChanged.RemoveListener(this, &AModBehaviourInstance::OnStateChangedUpdated);
    }
}

std::vector<AModifiableVariable<>*> AModBehaviourInstance::GetAllModifiableVariables() {
    std::vector<AModifiableVariable<>*> variables;
    PopulateModifiableVariables(variables);
    return variables;
}

void AModBehaviourInstance::Dispose() {
    // Outside listeners go first, so a stat that changes during Terminate no longer reaches them.
    _stateUpdated.RemoveAllListeners();
    Terminate();
}

size_t AModBehaviourInstance::GetHashCode() const {
    const IModBehaviourDefinition* definition = _definition.Get();
    return definition ? std::hash<const IModBehaviourDefinition*>()(definition) : 0;
}

bool AModBehaviourInstance::Equals(const AModBehaviourInstance& other) const {
    // Rules of different classes for one definition share a hash code but are not equal.
    return typeid(*this) == typeid(other) && _definition == other._definition;
}

}  // namespace Entities
