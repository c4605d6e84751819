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
    virtual void ApplyTo(Object* target) const = 0;
    virtual const Type& TargetType() const = 0;
    virtual bool IsValidFor(Object* target) const = 0;
    virtual bool IsValidForType(const Type& type) const = 0;
    Ref<AStateValuePreset<>> GetCopy() const;

protected:
    /// The target as the target type, or null.
    Object* Resolve(Object* target) const;
};

/// A preset for a Target, without a value of its own.
template <class Target>
class AStateValuePreset<Target, void> : public AStateValuePreset<> {
public:
    void ApplyTo(Object* target) const override {
        if (Object* resolved = this->Resolve(target)) ApplyTo(*Cast<Target>(resolved));
    }
    const Type& TargetType() const override { return TypeOf<Target>(); }
    bool IsValidFor(Object* target) const override { return this->Resolve(target) != nullptr; }
    bool IsValidForType(const Type& type) const override { return type.IsA(TargetType()); }
    virtual void ApplyTo(Target& target) const = 0;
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
