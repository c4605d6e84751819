#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin {

template <class Target = void, class Value = void>
class AStateValuePreset;

/// One authored value for one property of one kind of target. `AStateValuePreset<>` holds a preset of any kind.
template <>
class AStateValuePreset<void, void> : public virtual Object {
    REFLECTED(AStateValuePreset);

public:
    /// A scene object stands for its first component of the target type. Any other target is left alone.
    void ApplyTo(Object* target) const;
    virtual const Type& TargetType() const = 0;
    bool IsValidFor(Object* target) const { return Resolve(target) != nullptr; }
    bool IsValidForType(const Type& type) const { return type.IsA(TargetType()); }
    Ref<AStateValuePreset<>> GetCopy() const;

private:
    Object* Resolve(Object* target) const;
    virtual void ApplyToResolved(Object& target) const = 0;
};

/// A preset for a Target, without a value of its own.
template <class Target>
class AStateValuePreset<Target, void> : public AStateValuePreset<> {
public:
    using AStateValuePreset<>::ApplyTo;
    const Type& TargetType() const override { return TypeOf<Target>(); }
    virtual void ApplyTo(Target& target) const = 0;

private:
    void ApplyToResolved(Object& target) const override { ApplyTo(*Cast<Target>(&target)); }
};

/// A preset with a value, which content writes straight after the tag: `!GraphicColorPreset $Amber`.
template <class Target, class Value>
class AStateValuePreset : public AStateValuePreset<Target, void> {
    REFLECTED_TEMPLATE(AStateValuePreset, AStateValuePreset<>) {
        type.Shorthand("presetState");
        FIELD(_presetState).Alias("PresetState");
    }

public:
    AStateValuePreset() = default;
    explicit AStateValuePreset(Value presetState) : _presetState(std::move(presetState)) {}

    /// The value that it applies.
    const Value& PresetState() const { return _presetState; }
    void SetPresetState(Value value) { _presetState = std::move(value); }

protected:
    Value _presetState{};
};

using StateValuePresets = std::vector<Ref<AStateValuePreset<>>>;

}  // namespace Korrin
