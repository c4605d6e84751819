/*
 * Defines steps of arithmetic that turn one value into another and sort by an integer priority.
 * The interface sets the contract and the comparison, ASimpleModifier stores the priority, and
 * SimpleModifier picks the operation for the two final classes. A step returns its result and
 * changes nothing, so a caller chains steps by passing each result on. Order matters: 4 plus 2,
 * times 3, is 18, but 4 times 3, plus 2, is 14.
 */
#pragma once

#include <stdexcept>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/Fixed64.h"
#include "Korrin/DataStructures/PriorityItems.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline SimpleModifiers {

/// One step of arithmetic on a value. Unlike a modifier of a stat it knows no receivers and keeps no records.
template <class T>
class ISimpleModifier : public virtual IIntPriorityItem<> {
public:
    virtual T ApplyModification(T currentValue) const = 0;

    /// The lowest priority sorts first.
    virtual int CompareTo(const ISimpleModifier& other) const {
        // Looks at nothing but priority, so a result of 0 does not mean that two modifiers do the
        // same thing.
        return ComparePriorities(ItemPriority(), other.ItemPriority());
    }
    /// Anything but a modifier of the same values is equal.
    virtual int CompareTo(const Object& other) const {
        // The cast is to the interface for this T, so a float step and a Fixed64 step compare as 0
        // whatever their priorities.
        const auto* modifier = Cast<ISimpleModifier>(&other);
        return modifier ? CompareTo(*modifier) : 0;
    }
};

// Virtual inheritance, here and in ASimpleModifier, leaves a final class with one shared
// ISimpleModifier base, so SimpleModifier's ApplyModification also answers calls through this
// interface.
class IFloatSimpleModifier : public virtual ISimpleModifier<float> {};
class IFixed64SimpleModifier : public virtual ISimpleModifier<Fixed64> {};

/// Gives a simple modifier its priority.
template <class T>
class ASimpleModifier : public virtual ISimpleModifier<T> {
    REFLECTED_TEMPLATE(ASimpleModifier, Object) { FIELD(_ItemPriority); }

    int ItemPriority() const override { return _ItemPriority; }
    virtual void SetItemPriority(int priority) { _ItemPriority = priority; }

private:
    int _ItemPriority = 0;
};

/// Adds, subtracts, multiplies or divides.
template <class T>
class SimpleModifier : public ASimpleModifier<T> {
    REFLECTED_TEMPLATE(SimpleModifier, ASimpleModifier<T>) {
        FIELD(Modification);
        FIELD(Value);
    }

    enum class ModificationType { None, Addition, Subtraction, Multiplication, Division };

    SimpleModifier() = default;
    SimpleModifier(ModificationType modification, T value) : Modification(modification), Value(value) {}

    T ApplyModification(T currentValue) const override {
        // The current value is the left operand where order counts: 10 with a Value of 4 gives 6
        // by Subtraction and, for float, 2.5 by Division.
        switch (Modification) {
            case ModificationType::Addition: return Value + currentValue;
            case ModificationType::Subtraction: return currentValue - Value;
            case ModificationType::Multiplication: return Value * currentValue;
            case ModificationType::Division: return currentValue / Value;
            default: throw std::out_of_range("Modification");
        }
    }

    // None is not a step that leaves the value alone: ApplyModification throws until an operation
    // is set.
    ModificationType Modification = ModificationType::None;
    T Value{};
};

class FloatSimpleModifier final : public SimpleModifier<float>, public IFloatSimpleModifier {
    REFLECTED(FloatSimpleModifier);

public:
    using SimpleModifier::SimpleModifier;
};

class Fixed64SimpleModifier final : public SimpleModifier<Fixed64>, public IFixed64SimpleModifier {
    REFLECTED(Fixed64SimpleModifier);

public:
    using SimpleModifier::SimpleModifier;
};

}  // namespace Korrin::inline SimpleModifiers
