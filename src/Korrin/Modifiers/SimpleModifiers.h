#pragma once

#include <stdexcept>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/Fixed64.h"
#include "Korrin/DataStructures/PriorityItems.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// One step of arithmetic on a value. Unlike an IModifier it knows no receivers and keeps no records.
template <class T>
class ISimpleModifier : public virtual IIntPriorityItem {
public:
    virtual T ApplyModification(T currentValue) const = 0;

    /// The lowest priority sorts first; anything but a modifier of the same values is equal.
    int CompareTo(const Object& other) const {
        const auto* modifier = Cast<ISimpleModifier>(&other);
        return modifier ? ComparePriorities(ItemPriority(), modifier->ItemPriority()) : 0;
    }
};

/// Gives a simple modifier its priority.
template <class T>
class ASimpleModifier : public ISimpleModifier<T> {
    REFLECTED_TEMPLATE(ASimpleModifier, Object) { FIELD(_ItemPriority); }

    int ItemPriority() const override { return _ItemPriority; }
    void SetItemPriority(int priority) { _ItemPriority = priority; }

private:
    int _ItemPriority = 0;
};

/// Adds, subtracts, multiplies or divides.
template <class T>
class SimpleModifier final : public ASimpleModifier<T> {
    REFLECTED_TEMPLATE(SimpleModifier, ASimpleModifier<T>) {
        FIELD(Modification);
        FIELD(Value);
    }

    enum class ModificationType { None, Addition, Subtraction, Multiplication, Division };

    SimpleModifier() = default;
    SimpleModifier(ModificationType modification, T value) : Modification(modification), Value(value) {}

    T ApplyModification(T currentValue) const override {
        switch (Modification) {
            case ModificationType::Addition: return Value + currentValue;
            case ModificationType::Subtraction: return currentValue - Value;
            case ModificationType::Multiplication: return Value * currentValue;
            case ModificationType::Division: return currentValue / Value;
            default: throw std::out_of_range("Modification");
        }
    }

    ModificationType Modification = ModificationType::None;
    T Value{};
};

using IFloatSimpleModifier = ISimpleModifier<float>;
using IFixed64SimpleModifier = ISimpleModifier<Fixed64>;
using FloatSimpleModifier = SimpleModifier<float>;
using Fixed64SimpleModifier = SimpleModifier<Fixed64>;

}  // namespace Korrin
