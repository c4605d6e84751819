#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Entities/Prelude.h"

namespace Entities {

class EnemyController;
class ModuleSwitcherUnitBehaviourModuleInstance;

/// How the current value must stand to the authored one.
enum class ComparisonType { LessThan, LessThanOrEqual, Equal, GreaterThan, GreaterThanOrEqual };

/// What a module switcher asks in each physics step.
class AModuleSwitcherCondition : public virtual Object {
    REFLECTED(AModuleSwitcherCondition);

public:
    using Switcher = ModuleSwitcherUnitBehaviourModuleInstance;

    virtual bool Evaluate(EnemyController& controller, const Switcher& switcher) const = 0;

protected:
    /// Throws for a comparison that is none of the five.
    static bool Holds(ComparisonType comparison, std::partial_ordering order);
};

/// Compares something about the enemy with an authored value.
template <class T>
class ASingleValueModuleSwitcherCondition : public AModuleSwitcherCondition {
    REFLECTED_TEMPLATE(ASingleValueModuleSwitcherCondition, AModuleSwitcherCondition) {
        FIELD(_ComparisonType);
        FIELD(_Value);
    }

    bool Evaluate(EnemyController& controller, const Switcher& switcher) const final {
        return Holds(_ComparisonType, GetCurrentValue(controller, switcher) <=> _Value);
    }

    virtual T GetCurrentValue(EnemyController& controller, const Switcher& switcher) const = 0;

private:
    ComparisonType _ComparisonType = ComparisonType::LessThan;
    T _Value{};
};

/// Compares the share of its health that the enemy has left, 0..1.
class HealthFractionSwitcherCondition final : public ASingleValueModuleSwitcherCondition<float> {
    REFLECTED(HealthFractionSwitcherCondition);

public:
    float GetCurrentValue(EnemyController& controller, const Switcher& switcher) const override;
};

/// Compares the distance from the enemy's front to the wall's, as a share of the arena.
class DistanceSwitcherCondition final : public ASingleValueModuleSwitcherCondition<float> {
    REFLECTED(DistanceSwitcherCondition);

public:
    float GetCurrentValue(EnemyController& controller, const Switcher& switcher) const override;
};

/// Compares the seconds since a repeating period last began.
class CycleSwitcherCondition final : public ASingleValueModuleSwitcherCondition<float> {
    REFLECTED(CycleSwitcherCondition);

public:
    float GetCurrentValue(EnemyController& controller, const Switcher& switcher) const override;

private:
    float _Period = 2;
};

}  // namespace Entities
