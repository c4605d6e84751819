/*
 * Registers the conditions for authored data and supplies the values they test. A boolean
 * condition gives GetValue and a comparing one TryGetValue, and their bases apply the activation
 * rule to the result. SharedCondition forwards the whole question to the condition in its asset.
 * ConditionEvaluator stands apart from the hierarchy: it runs the tests added by code before the
 * authored condition and turns an exception into its default.
 */
#include "Korrin/Conditions/Conditions.h"

#include "Engine/Core/BuildInfo.h"
#include "Engine/Device/RuntimePlatform.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Loader/RuntimeDefines.h"

namespace Korrin {

REFLECT(ABoolCondition, Object) {
    FIELD(_ActivationRule).Json("AtcRl").Alias("activationRule");
}

REFLECT(AIntCondition, AConstComparingCondition<int>) {}
REFLECT(ALongCondition, AConstComparingCondition<int64_t>) {}
REFLECT(AFloatCondition, AConstComparingCondition<float>) {}

REFLECT(AStringCondition, Object) {
    FIELD(ActivationVal).Json("ActivationVal");
}

REFLECT(CompoundCondition, ACompoundCondition<Ref<ICondition>>) {
    FIELD(_Conditions).Json("Conds").Alias("conditions");
}

REFLECT(ConstantBooleanCondition, ABoolCondition) {
    type.FormerName("SimpleCondition");
}

REFLECT(IsAndroidCondition, ABoolCondition) {}

REFLECT(IsIOSCondition, ABoolCondition) {}

REFLECT(RuntimeDefineCondition, ACompoundCondition<std::string>) {
    FIELD(_Defines).Json("Defs");
}

REFLECT(BoolVariableCondition, AVariableCondition<bool>) {}

REFLECT(IntVariableCondition, AVariableCondition<int>) {}

REFLECT(IntVariablesCondition, AComparingCondition<int>) {
    FIELD(_Variable).Required();
    FIELD(_Other).Required();
}

REFLECT(GameVersionCondition, AComparingCondition<Version>) {
    FIELD(_Version).Json("Version");
}

REFLECT(SharedConditionSO, Asset) {
    FIELD(Condition);
}

REFLECT(SharedCondition, Object) {
    type.Shorthand("conditionSO");
    FIELD(_conditionSO).Alias("_ConditionSO");
}

REFLECT_STRUCT(ConditionEvaluator) {
    FIELD(defaultValue).Alias("DefaultValue");
    FIELD(condition).Alias("Condition");
}

bool IsAndroidCondition::GetValue() const {
    // Every platform but iOS counts as Android, so exactly one of this and IsIOSCondition has a
    // true value.
    return CURRENT_PLATFORM != RuntimePlatform::Ios;
}

bool IsIOSCondition::GetValue() const {
    return CURRENT_PLATFORM == RuntimePlatform::Ios;
}

std::optional<int> IntVariablesCondition::TryGetValue() const {
    // ActivationValue answers 0 without _Other, and a variable at 5 would then pass a
    // greater-or-equal test against nothing. Returning no value makes the condition fail instead.
    if (!_Variable || !_Other) return std::nullopt;
    return _Variable->Value();
}

std::optional<Version> GameVersionCondition::TryGetValue() const {
    // Before a root wakes, or after it has gone, the build's own version is the one running, as a new root would say.
    if (!AGame::HasInstance()) return Version::FromBaseString(BuildInfo::Version());
    return AGame::Instance()->GetGameVersion().GetVersion();
}

bool RuntimeDefineCondition::EvaluationMethod(const std::string& define) const {
    return GlobalRuntimeDefines::IsDefined(define);
}

bool SharedCondition::Evaluate() const {
    // A missing asset and an asset without a condition are treated alike: both are logged and do
    // not hold.
    if (_conditionSO && _conditionSO->Condition) return _conditionSO->Condition->Evaluate();
    Debug::LogError("Condition missing!");
    return false;
}

bool ConditionEvaluator::Evaluate() const {
    try {
        // Loops over a copy, so a test may register or unregister tests while it runs without
        // invalidating the loop; such changes count from the next evaluation.
        for (const EvaluateCondition& test : std::vector(_temporaryConditions)) {
            // Empty delegates are passed over. The first test to fail decides, and the authored
            // condition is then not asked; passing tests alone still leave the answer to it or to
            // defaultValue.
            if (test && !test()) return false;
        }
        return condition ? condition->Evaluate() : defaultValue;
    } catch (...) {
        Debug::LogError("Evaluation of condition failed, returning default value!");
        Debug::LogException(std::current_exception());
        // An exception gives defaultValue even if earlier tests had passed, so a default of true
        // lets a broken condition hold.
        return defaultValue;
    }
}

void ConditionEvaluator::UnregisterCondition(const EvaluateCondition& condition) {
    const auto found = std::find(_temporaryConditions.begin(), _temporaryConditions.end(), condition);
    // Removes one entry at most: a test registered twice must be unregistered twice, and an
    // unknown one is ignored.
    if (found != _temporaryConditions.end()) _temporaryConditions.erase(found);
}

}  // namespace Korrin
