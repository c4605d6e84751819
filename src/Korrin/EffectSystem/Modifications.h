/*
 * Lets an effect change a number through one interface, in an int and a float family that add,
 * multiply or replace. Each operation can give either the new value or the difference it makes,
 * and both have a variant that also takes the base value. Those variants fall back on the plain
 * ones, and only the multiplications override them, so that stacked factors each take their share
 * of the base and do not compound: two factors of 1.5 on a base of 100 give 200, not 225.
 */
#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/Utils/Helpers/MathHelper.h"

namespace Korrin {

/// An operation on a number, for an effect to carry.
template <class T>
class AModification : public virtual Object {
public:
    virtual T ApplyToValue(T value) const = 0;
    /// The same, where a share is taken of the base value alone.
    virtual T ApplyToBaseValue(T value, T baseValue) const { return ApplyToValue(value); }
    // The change that the operation makes to the value, not the result: a factor of 1.5 on 10
    // gives 5.
    virtual T GetValueDiff(T value) const = 0;
    virtual T GetValueDiffWithBaseValue(T value, T baseValue) const { return GetValueDiff(value); }
};

class AIntModification : public AModification<int> {
public:
    // Makes a separate object of the same kind, so that changing the public fields of one leaves
    // the other as it was.
    virtual Ref<AIntModification> GetCopy() const = 0;
};

class AFloatModification : public AModification<float> {
public:
    virtual Ref<AFloatModification> GetCopy() const = 0;
};

/// Adds its value.
class IntModificationAdd final : public AIntModification {
    REFLECTED(IntModificationAdd);

public:
    explicit IntModificationAdd(int value = 0) : Value(value) {}

    int ApplyToValue(int value) const override;
    // The full amount whatever the value is, even where ApplyToValue stops at the limit of int.
    int GetValueDiff(int) const override { return Value; }
    Ref<AIntModification> GetCopy() const override { return New<IntModificationAdd>(Value); }

    int Value;
};

/// Multiplies by its value, and rounds.
class IntModificationMultiply final : public AIntModification {
    REFLECTED(IntModificationMultiply);

public:
    // The neutral factor is 1; the default of 0 turns a value into 0.
    explicit IntModificationMultiply(float value = 0, MathHelper::RoundingMode mode = MathHelper::RoundingMode::Floor)
        : Value(value), RoundingMode(mode) {}

    int ApplyToValue(int value) const override;
    int ApplyToBaseValue(int value, int baseValue) const override;
    int GetValueDiff(int value) const override;
    // Ignores the running value, to match ApplyToBaseValue, which adds this same difference.
    int GetValueDiffWithBaseValue(int, int baseValue) const override { return GetValueDiff(baseValue); }
    Ref<AIntModification> GetCopy() const override { return New<IntModificationMultiply>(Value, RoundingMode); }

    float Value;
    // The field hides the enum of the same name inside this class, so the type has to be written
    // as MathHelper::RoundingMode here.
    MathHelper::RoundingMode RoundingMode;
};

/// Replaces with its value.
class IntModificationOverride final : public AIntModification {
    REFLECTED(IntModificationOverride);

public:
    explicit IntModificationOverride(int value = 0) : Value(value) {}

    // Drops whatever was applied before, so order counts: adding 5 and then overriding with 10
    // gives 10, the reverse gives 15.
    int ApplyToValue(int) const override { return Value; }
    int GetValueDiff(int value) const override;
    Ref<AIntModification> GetCopy() const override { return New<IntModificationOverride>(Value); }

    int Value;
};

/// Adds its value.
class FloatModificationAdd final : public AFloatModification {
    REFLECTED(FloatModificationAdd);

public:
    explicit FloatModificationAdd(float value = 0) : Value(value) {}

    float ApplyToValue(float value) const override { return Value + value; }
    float GetValueDiff(float) const override { return Value; }
    Ref<AFloatModification> GetCopy() const override { return New<FloatModificationAdd>(Value); }

    float Value;
};

/// Multiplies by its value.
class FloatModificationMultiply final : public AFloatModification {
    REFLECTED(FloatModificationMultiply);

public:
    explicit FloatModificationMultiply(float value = 0) : Value(value) {}

    float ApplyToValue(float value) const override { return Value * value; }
    float ApplyToBaseValue(float value, float baseValue) const override { return value + GetValueDiff(baseValue); }
    float GetValueDiff(float value) const override { return Value * value - value; }
    float GetValueDiffWithBaseValue(float, float baseValue) const override { return GetValueDiff(baseValue); }
    Ref<AFloatModification> GetCopy() const override { return New<FloatModificationMultiply>(Value); }

    float Value;
};

/// Replaces with its value.
class FloatModificationOverride final : public AFloatModification {
    REFLECTED(FloatModificationOverride);

public:
    explicit FloatModificationOverride(float value = 0) : Value(value) {}

    float ApplyToValue(float) const override { return Value; }
    float GetValueDiff(float value) const override { return Value - value; }
    Ref<AFloatModification> GetCopy() const override { return New<FloatModificationOverride>(Value); }

    float Value;
};

}  // namespace Korrin
