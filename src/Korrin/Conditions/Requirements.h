#pragma once

#include "Korrin/Conditions/Conditions.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Korrin {

class CompoundRequirement final : public ACompoundRequirement<> {
    REFLECTED(CompoundRequirement);

public:
    std::span<const Ref<IRequirement>> EvaluationCollection() const override { return _Requirements; }
    bool EvaluationMethod(const IRequirement& requirement) const override { return requirement.Evaluate(); }

private:
    std::vector<Ref<IRequirement>> _Requirements;
};

/// Its activation rule alone decides.
class ConstantBooleanRequirement final : public ABoolRequirement {
    REFLECTED(ConstantBooleanRequirement);

public:
    void RegisterListeners() override {}
    void UnregisterListeners() override {}
    bool GetValue() const override { return true; }
};

/// Lets a condition stand where a requirement is expected. It never announces a change.
class ConditionAsRequirement final : public ARequirement {
    REFLECTED(ConditionAsRequirement);

public:
    RequirementState EvaluateState() const override {
        return RequirementState::Of(ConditionExtensions::TryEvaluate(_condition));
    }
    void RegisterListeners() override {}
    void UnregisterListeners() override {}

private:
    Ref<ICondition> _condition;
};

/// The same for a list of conditions.
class CompoundConditionAsRequirement final : public CompoundCondition, public IRequirement {
    REFLECTED(CompoundConditionAsRequirement);

public:
    RequirementState EvaluateState() const override { return RequirementState::Of(Evaluate()); }
    void RegisterListeners() override {}
    void UnregisterListeners() override {}
};

/// One requirement that many places refer to. It listens from its first caller's registration to its last one's
/// leaving.
class SharedRequirementDefinition final : public SavedDefinition {
    REFLECTED(SharedRequirementDefinition);

public:
    const Ref<IRequirement>& Requirement() const { return _Requirement; }
    void RegisterListeners(const Object& caller);
    void UnregisterListeners(const Object& caller);

private:
    void PlayModeStarted() override;

    Ref<IRequirement> _Requirement;

    /// Who listens through this definition; not authored, emptied each time play starts.
    std::vector<ObjectId> _RegisteredCallers;
};

/// Stands for the requirement of a SharedRequirementDefinition: `!SharedRequirement Requirements/DailyRewards`.
class SharedRequirement final : public ARequirement {
    REFLECTED(SharedRequirement);

public:
    /// Without a definition, a signal that never fires.
    Signal<>& StateChangedSignal() override;
    RequirementState EvaluateState() const override;
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    IRequirement* Shared() const {
        return _RequirementDefinition ? _RequirementDefinition->Requirement().Get() : nullptr;
    }

    Ref<SharedRequirementDefinition> _RequirementDefinition;
};

}  // namespace Korrin
