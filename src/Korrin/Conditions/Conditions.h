#pragma once

#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Core/Versions/Version.h"
#include "Korrin/Data/Variables/AVariable.h"

namespace Korrin {

/// All, or any, of a list of conditions.
class CompoundCondition : public ACompoundCondition<Ref<ICondition>> {
    REFLECTED(CompoundCondition);

public:
    std::span<const Ref<ICondition>> EvaluationCollection() const override { return _Conditions; }
    bool EvaluationMethod(const Ref<ICondition>& condition) const override { return condition->Evaluate(); }

private:
    std::vector<Ref<ICondition>> _Conditions;
};

/// Its activation rule alone decides.
class ConstantBooleanCondition final : public ABoolCondition {
    REFLECTED(ConstantBooleanCondition);

public:
    bool GetValue() const override { return true; }
};

/// Content written for phones finds the Android game here, on the desktop too.
class IsAndroidCondition final : public ABoolCondition {
    REFLECTED(IsAndroidCondition);

public:
    bool GetValue() const override;
};

class IsIOSCondition final : public ABoolCondition {
    REFLECTED(IsIOSCondition);

public:
    bool GetValue() const override;
};

/// All, or any, of a list of runtime defines are current.
class RuntimeDefineCondition final : public ACompoundCondition<std::string> {
    REFLECTED(RuntimeDefineCondition);

public:
    std::span<const std::string> EvaluationCollection() const override { return _Defines; }
    bool EvaluationMethod(const std::string& define) const override;

private:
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
    Ref<SharedConditionSO> _conditionSO;
};

/// An authored condition, with further tests that code may add for a while.
struct ConditionEvaluator {
    REFLECTED_STRUCT(ConditionEvaluator);
    using EvaluateCondition = Delegate<bool()>;

    bool Evaluate() const;
    void RegisterCondition(const EvaluateCondition& condition) { _temporaryConditions.push_back(condition); }
    void UnregisterCondition(const EvaluateCondition& condition);

    bool defaultValue = false;  ///< The answer without a condition, and when evaluating fails.
    Ref<ICondition> condition;

private:
    std::vector<EvaluateCondition> _temporaryConditions;
};

/// A value that the first of some conditions to hold replaces.
template <class T>
struct OverridableField {
    struct Entry {
        REFLECTED_STRUCT_TEMPLATE(Entry) {
            FIELD(_Condition).Json("Condition");
            FIELD(_Value).Json("Value");
        }

        Entry() = default;
        Entry(Ref<ICondition> condition, T value) : _Condition(std::move(condition)), _Value(std::move(value)) {}

        const Ref<ICondition>& Condition() const { return _Condition; }
        const T& Value() const { return _Value; }

    private:
        Ref<ICondition> _Condition;
        T _Value{};
    };

    REFLECTED_STRUCT_TEMPLATE(OverridableField) {
        type.Shorthand("DefaultValue");
        FIELD(_DefaultValue).Json("default");
        FIELD(_ConditionalOverrides).Json("overrides").Replace();
    }

    OverridableField(T defaultValue = {}) : _DefaultValue(std::move(defaultValue)) {}
    OverridableField(T defaultValue, std::vector<Entry> overrides)
        : _DefaultValue(std::move(defaultValue)), _ConditionalOverrides(std::move(overrides)) {}

    const T& GetValue() const {
        for (const Entry& entry : _ConditionalOverrides) {
            if (entry.Condition() && entry.Condition()->Evaluate()) return entry.Value();
        }
        return _DefaultValue;
    }
    operator const T&() const { return GetValue(); }
    int GetOverrideCount() const {
        return static_cast<int>(
            std::ranges::count_if(_ConditionalOverrides, [](const Entry& e) { return !!e.Condition(); }));
    }

private:
    T _DefaultValue;
    std::vector<Entry> _ConditionalOverrides;
};

}  // namespace Korrin
