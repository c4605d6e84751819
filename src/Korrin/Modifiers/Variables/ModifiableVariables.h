#pragma once

#include <functional>
#include <span>

#include "Korrin/Core/Signals/SignalWithEOF.h"
#include "Korrin/Modifiers/IModifier.h"

namespace Korrin::inline Modifiers::inline Variables {

/// Who wrote a record, and under which id.
class IModifierRecord {
public:
    virtual ~IModifierRecord() = default;

    virtual const std::string& ID() const = 0;
    virtual const Weak<IModifierProvider>& Provider() const = 0;
};

/// What one modifier has written into a stat. Set once when made, so that stats may share it.
template <class T>
class ModifierRecord : public IModifierRecord {
public:
    ModifierRecord(std::string id, T value, Weak<IModifierProvider> provider)
        : _id(std::move(id)), _value(value), _provider(std::move(provider)) {}

    const std::string& ID() const override { return _id; }
    T Value() const { return _value; }
    const Weak<IModifierProvider>& Provider() const override { return _provider; }

private:
    std::string _id;
    T _value;
    Weak<IModifierProvider> _provider;
};

class FloatModifierRecord final : public ModifierRecord<float> {
public:
    FloatModifierRecord(std::string id, float value, ValueScalingType modifierType, Weak<IModifierProvider> provider)
        : ModifierRecord(std::move(id), value, std::move(provider)), _modifierType(modifierType) {}

    ValueScalingType ModifierType() const { return _modifierType; }

private:
    ValueScalingType _modifierType;
};

/// A stat: an authored base value and the records of the modifiers that have reached it. It is a plain member of its
/// holder, and content writes just its base value: `Damage: 12`. AModifiableVariable<> is any stat,
/// AModifiableVariable<T> one whose value is a T, and AModifiableVariable<T, TModifierRecord> one that keeps records of
/// that kind.
template <>
class AModifiableVariable<void, void> {
public:
    using RecordFilter = std::function<bool(const IModifierRecord&)>;

    virtual ~AModifiableVariable() = default;

    /// Computes the value again and raises ValueChanged, whether or not it differs.
    virtual void Refresh() = 0;
    virtual void Clear() = 0;
    virtual std::string ValueToString() const = 0;
    /// A modifier of another kind of value is ignored.
    virtual void SetModifier(const IModifier<>& modifier) = 0;
    virtual void RemoveModifiers(const RecordFilter& filter) = 0;
    void RemoveModifier(std::string_view id);
    void RemoveModifiersFrom(Weak<IModifierProvider> provider);

    SignalWithEOF<> ValueChanged;
};

/// A stat whose value is a T.
template <class T>
class AModifiableVariable<T, void> : public AModifiableVariable<> {
public:
    T BaseValue() const { return _BaseValue; }
    void SetBaseValue(T value);
    /// Cached; the first read computes it.
    T CurrentValue() const { return _initialized ? _currentValue : Initialize(); }
    operator T() const { return CurrentValue(); }
    /// What the value would be with these too, even where their ids are taken.
    virtual T GetValueWith(const ModifierList& modifiers) const = 0;

protected:
    explicit AModifiableVariable(T baseValue = T()) : _BaseValue(baseValue) {}

    T _BaseValue;
    T _currentValue{};

private:
    T Initialize() const;

    bool _initialized = false;
};

/// A stat whose value is a T, computed from records of one kind.
template <class T, class TModifierRecord>
class AModifiableVariable : public AModifiableVariable<T> {
public:
    using Record = TModifierRecord;
    using RecordFilter = AModifiableVariable<>::RecordFilter;

    explicit AModifiableVariable(T baseValue = T()) : AModifiableVariable<T>(baseValue) {}

    T GetValueWith(const ModifierList& modifiers) const override;

    /// Takes the place of the last record with the same id, or comes last.
    void SetModifier(Record record);
    void SetModifier(const IModifier<>& modifier) override;
    const Record* TryGetModifierRecord(std::string_view id) const;
    void RemoveModifiers(const RecordFilter& filter) override;
    void Clear() override;
    void Refresh() override;
    /// Takes the other's base value and adds its records, without a refresh.
    void CopyValues(const AModifiableVariable& other);

protected:
    virtual T GetValue(std::span<const Record> records) const = 0;
    virtual std::optional<Record> TryCreateModifierRecord(const IModifier<>& modifier) const = 0;
    std::span<const Record> Records() const { return _modifiers; }

private:
    std::vector<Record> _modifiers;
};

/// multiplier x (1 + fractions) x (base + flat)
class FloatModifiableVariable final : public AModifiableVariable<float, FloatModifierRecord> {
public:
    REFLECTED_STRUCT(FloatModifiableVariable);

    FloatModifiableVariable(float baseValue = 0) : AModifiableVariable(baseValue) {}

    using AModifiableVariable::SetModifier;
    void SetModifier(std::string id, float value, ValueScalingType type, Weak<IModifierProvider> provider = nullptr);
    std::string ValueToString() const override;

    float GetMultiplier() const;
    /// Without the leading 1.
    float GetAddedFractionMultiplier() const;
    float GetAddedPercentage() const { return GetAddedFractionMultiplier() * 100; }
    /// With the base value.
    float GetFlatValue() const;

protected:
    float GetValue(std::span<const FloatModifierRecord> records) const override;
    std::optional<FloatModifierRecord> TryCreateModifierRecord(const IModifier<>& modifier) const override;
};

/// The sum of the base value and the records, held within the range of an int.
class IntModifiableVariable final : public AModifiableVariable<int, ModifierRecord<int>> {
public:
    REFLECTED_STRUCT(IntModifiableVariable);

    IntModifiableVariable(int baseValue = 0) : AModifiableVariable(baseValue) {}

    using AModifiableVariable::SetModifier;
    void SetModifier(std::string id, int value, Weak<IModifierProvider> provider = nullptr);
    std::string ValueToString() const override { return std::to_string(CurrentValue()); }

protected:
    int GetValue(std::span<const ModifierRecord<int>> records) const override;
    std::optional<ModifierRecord<int>> TryCreateModifierRecord(const IModifier<>& modifier) const override;
};

enum class BoolEvaluationType { All, Any };

/// All, or any, of the base value and the records.
class BoolModifiableVariable final : public AModifiableVariable<bool, ModifierRecord<bool>> {
public:
    REFLECTED_STRUCT(BoolModifiableVariable);

    BoolModifiableVariable(bool baseValue = false, BoolEvaluationType evaluation = BoolEvaluationType::Any)
        : AModifiableVariable(baseValue), _Evaluation(evaluation) {}

    using AModifiableVariable::SetModifier;
    void SetModifier(std::string id, bool value, Weak<IModifierProvider> provider = nullptr);
    std::string ValueToString() const override { return CurrentValue() ? "True" : "False"; }

protected:
    bool GetValue(std::span<const ModifierRecord<bool>> records) const override;
    std::optional<ModifierRecord<bool>> TryCreateModifierRecord(const IModifier<>& modifier) const override;

private:
    BoolEvaluationType _Evaluation;
};

}  // namespace Korrin::inline Modifiers::inline Variables
