#pragma once

#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Core/Versions/Version.h"
#include "Korrin/Data/Variables/AVariable.h"

namespace Korrin {

/// All, or any, of a list of conditions.
class CompoundCondition : public ACompoundCondition<Ref<ICondition>> {
    REFLECTED(CompoundCondition);

private:
    std::span<const Ref<ICondition>> EvaluationCollection() const override { return _Conditions; }
    bool EvaluationMethod(const Ref<ICondition>& condition) const override { return condition->Evaluate(); }

    std::vector<Ref<ICondition>> _Conditions;
};

/// Its activation rule alone decides.
class ConstantBooleanCondition final : public ABoolCondition {
    REFLECTED(ConstantBooleanCondition);

private:
    bool GetValue() const override { return true; }
};

/// Content written for phones finds the Android game here, on the desktop too.
class IsAndroidCondition final : public ABoolCondition {
    REFLECTED(IsAndroidCondition);

private:
    bool GetValue() const override;
};

class IsIOSCondition final : public ABoolCondition {
    REFLECTED(IsIOSCondition);

private:
    bool GetValue() const override;
};

/// All, or any, of a list of runtime defines are current.
class RuntimeDefineCondition final : public ACompoundCondition<std::string> {
    REFLECTED(RuntimeDefineCondition);

private:
    std::span<const std::string> EvaluationCollection() const override { return _Defines; }
    bool EvaluationMethod(const std::string& define) const override;

    std::vector<std::string> _Defines;
};

/// Compares the value of an asset-held variable.
template <class T>
class AVariableCondition : public AComparingCondition<T> {
    REFLECTED_TEMPLATE(AVariableCondition, AComparingCondition<T>) {
        FIELD(_Variable);
        FIELD(_ActivationValue);
    }

public:
    T ActivationValue() const override { return _ActivationValue; }

private:
    std::optional<T> TryGetValue() const override {
        return _Variable ? std::optional<T>(_Variable->Value()) : std::nullopt;
    }

    Ref<AVariable<T>> _Variable;
    T _ActivationValue{};
};

class BoolVariableCondition final : public AVariableCondition<bool> {
    REFLECTED(BoolVariableCondition);
};

class IntVariableCondition final : public AVariableCondition<int> {
    REFLECTED(IntVariableCondition);
};

/// Compares an asset-held variable with another: whether one count has caught up with another.
class IntVariablesCondition final : public AComparingCondition<int> {
    REFLECTED(IntVariablesCondition);

public:
    int ActivationValue() const override { return _Other ? _Other->Value() : 0; }

private:
    std::optional<int> TryGetValue() const override;

    Ref<AVariable<int>> _Variable;
    Ref<AVariable<int>> _Other;
};

/// Compares the version that is running.
class GameVersionCondition final : public AComparingCondition<Version> {
    REFLECTED(GameVersionCondition);

public:
    Version ActivationValue() const override { return _Version; }

private:
    std::optional<Version> TryGetValue() const override;

    Version _Version;
};

/// A condition as an asset, so that many places can ask the same one.
class SharedConditionSO final : public Asset {
    REFLECTED(SharedConditionSO);

public:
    Ref<ICondition> Condition;
};

/// Asks a SharedConditionSO.
class SharedCondition final : public ICondition {
    REFLECTED(SharedCondition);

public:
    bool Evaluate() const override;

private:
    Ref<SharedConditionSO> _ConditionSO;
};

/// An authored condition, with further tests that code may add for a while.
struct ConditionEvaluator {
    REFLECTED_STRUCT(ConditionEvaluator);
    using EvaluateCondition = Delegate<bool()>;

    bool Evaluate() const;
    void RegisterCondition(const EvaluateCondition& condition) { _temporaryConditions.push_back(condition); }
    void UnregisterCondition(const EvaluateCondition& condition);

    bool DefaultValue = false;  ///< The answer without a condition, and when evaluating fails.
    Ref<ICondition> Condition;

private:
    std::vector<EvaluateCondition> _temporaryConditions;
};

/// A value that the first of some conditions to hold replaces.
template <class T>
struct OverridableField {
    struct Entry {
        REFLECTED_STRUCT_TEMPLATE(Entry) {
            FIELD(Condition).Json("Condition");
            FIELD(Value).Json("Value");
        }

        Ref<ICondition> Condition;
        T Value{};
    };

    REFLECTED_STRUCT_TEMPLATE(OverridableField) {
        type.Shorthand("DefaultValue");
        FIELD(DefaultValue).Json("default");
        FIELD(ConditionalOverrides).Json("overrides").Replace();
    }

    OverridableField(T defaultValue = {}) : DefaultValue(std::move(defaultValue)) {}

    const T& GetValue() const {
        for (const Entry& entry : ConditionalOverrides) {
            if (entry.Condition && entry.Condition->Evaluate()) return entry.Value;
        }
        return DefaultValue;
    }
    operator const T&() const { return GetValue(); }
    int GetOverrideCount() const {
        return static_cast<int>(
            std::ranges::count_if(ConditionalOverrides, [](const Entry& e) { return !!e.Condition; }));
    }

    T DefaultValue;
    std::vector<Entry> ConditionalOverrides;
};

}  // namespace Korrin
