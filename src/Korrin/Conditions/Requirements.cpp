/*
 * Registers the requirement types for reflection and implements how listening starts, stops and is
 * shared. A SharedRequirement forwards state, signal and registration to the requirement inside
 * its definition. The definition keeps a list of callers, so that many users cause one
 * registration on that requirement.
 */
#include "Korrin/Conditions/Requirements.h"

#include "Korrin/Conditions/SharedRequirementDefinitionsTranslator.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(SharedRequirementDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(ABoolRequirement, Object) {
    FIELD(_ActivationRule).Json("_ActivationRule");
}

REFLECT(AIntRequirement, AConstComparingRequirement<int>) {}

REFLECT(CompoundRequirement, ACompoundRequirement<>) {
    FIELD(_Requirements).Json("Conds");
}

REFLECT(ConstantBooleanRequirement, ABoolRequirement) {}

REFLECT(ConditionAsRequirement, Object) {
    type.JsonName("CondAsRequirement");
    FIELD(_condition).Alias("_Condition");
}

REFLECT(CompoundConditionAsRequirement, CompoundCondition) {
    type.JsonName("CondRequirement");
}

REFLECT(SharedRequirementDefinition, SavedDefinition) {
    FIELD(_Requirement).Json("Requirement");
}

REFLECT(SharedRequirement, Object) {
    type.Shorthand("RequirementDefinition");
    FIELD(_RequirementDefinition).Json("Def");
}

namespace {

void ReportMissing() {
    Debug::LogError("Requirement missing!");
}

}  // namespace

void IRequirement::StartListening(const Action<>& listener) {
    // Registering comes first, so a change announced during registration does not reach
    // `listener`. StopListening mirrors the order and keeps it from hearing the shutdown.
    RegisterListeners();
    StateChangedSignal().AddListener(listener);
}

void IRequirement::StopListening(const Action<>& listener) {
    StateChangedSignal().RemoveListener(listener);
    UnregisterListeners();
}

void SharedRequirementDefinition::RegisterListeners(const Object& caller) {
    if (!_Requirement) return ReportMissing();
    if (_RegisteredCallers.empty()) _Requirement->RegisterListeners();
    // Removing before adding lists a caller once however often it registers, so a single
    // UnregisterListeners releases it.
    std::erase(_RegisteredCallers, caller.Identity());
    _RegisteredCallers.push_back(caller.Identity());
}

void SharedRequirementDefinition::UnregisterListeners(const Object& caller) {
    if (!_Requirement) return ReportMissing();
    // Callers that died without unregistering are dropped too; otherwise their ids would keep the
    // requirement listening.
    std::erase_if(_RegisteredCallers, [&](ObjectId id) { return id == caller.Identity() || !id.IsAlive(); });
    if (_RegisteredCallers.empty()) _Requirement->UnregisterListeners();
}

void SharedRequirementDefinition::PlayModeStarted() {
    SavedDefinition::PlayModeStarted();
    // An id left from an earlier play session would make the list look occupied, and the first
    // registration would then skip the requirement.
    _RegisteredCallers.clear();
}

Signal<>& SharedRequirement::StateChangedSignal() {
    // Listeners attach straight to the shared requirement's own signal, so its changes need no
    // forwarding here.
    return Shared() ? Shared()->StateChangedSignal() : IRequirement::StateChangedSignal();
}

RequirementState SharedRequirement::EvaluateState() const {
    if (Shared()) return Shared()->EvaluateState();
    // Logged at each evaluation; the default state returned is unmet with a progress of 0.
    ReportMissing();
    return {};
}

void SharedRequirement::RegisterListeners() {
    if (Shared()) _RequirementDefinition->RegisterListeners(*this);
}

void SharedRequirement::UnregisterListeners() {
    if (Shared()) _RequirementDefinition->UnregisterListeners(*this);
}

}  // namespace Korrin
