#pragma once

#include "Engine/Core/HashOf.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Modifiers/Templates/ModifierLocalizers.h"

// Content names the class of modifier that a template makes:
//
//     !FloatLevelableModifierTemplate
//     Modifier: DamageModifier
//     Type: AdditivePercentage
//     LevelData: [10, {Level: 5, Increment: 20}]
//     Localizers: [value]

namespace Korrin::inline Modifiers::inline Templates {

template <class T = void>
class AModifierTemplate;
template <class TMod = void>
class FloatLevelableModifierTemplate;
template <class TMod = void>
class IntLevelableModifierTemplate;
template <class TMod = void>
class FloatSimpleModifierTemplate;
template <class TMod = void>
class IntSimpleModifierTemplate;

/// What every template has, whatever its value: AModifierTemplate<> is any of them, AModifierTemplate<T> one whose
/// value is a T.
template <>
class AModifierTemplate<void> : public virtual IModifierTemplate {
    REFLECTED(AModifierTemplate);

public:
    std::string ID() const override;
    const Type& ModifierType() const override;
    const Ref<AModifierApplyConstraint>& Constraint() const override { return _Constraint; }
    VisualBundles GetVisuals() const override { return {&_Visual}; }
    Formatter TryGetDefaultFormatter() const override { return _DefaultFormatter.Get(); }
    bool HasApplicableConstraint() const;
    std::string ToString() const override;

protected:
    AModifierTemplate() = default;
    AModifierTemplate(Ref<AModifierApplyConstraint> constraint, Ref<ABaseNumberFormatterDefinition> defaultFormatter,
                      VisualPresetDefinedBundle visual)
        : _Constraint(std::move(constraint)),
          _Visual(std::move(visual)),
          _DefaultFormatter(std::move(defaultFormatter)) {}

    /// For the typed forms, whose modifier class is known in code.
    void SetModifierType(const Type& modifier) { _Modifier = &modifier; }
    void CopyDescriptionTo(AModifierTemplate& other) const;
    /// Reports a modifier class that takes no value of the template's kind, or that its constraint does not suit.
    void CheckModifierOf(ContentCheck& check, const Type& valueModifier, std::string_view valueName) const;

private:
    const Type* _Modifier = nullptr;
    Ref<AModifierApplyConstraint> _Constraint;
    VisualPresetDefinedBundle _Visual;
    Ref<ABaseNumberFormatterDefinition> _DefaultFormatter;
};

/// A template whose modifiers take a T.
template <class T>
class AModifierTemplate : public AModifierTemplate<> {
    REFLECTED_TEMPLATE(AModifierTemplate, AModifierTemplate<>) {}

protected:
    using AModifierTemplate<>::AModifierTemplate;

    /// A modifier with everything but a float's scaling type.
    Ref<IModifier<>> CreateModifier(std::string id, T value, Ref<AModifierApplyConstraint> constraint,
                                    Weak<IModifierProvider> provider) const;
    std::string FormatValue(T value, Formatter formatter) const;
    void CheckModifier(ContentCheck& check) const;
};

template <class T>
class ALevelableModifierTemplate : public AModifierTemplate<T>, public ILevelableModifierTemplate {
    REFLECTED_TEMPLATE(ALevelableModifierTemplate, AModifierTemplate<T>) {
        type.AfterLoad(&DescribedType::SortLevels)
            .AfterRead(&DescribedType::SortLevels)
            .Check(&DescribedType::Validate);
        FIELD(_LevelData).Json("LevelData").Alias("levelData");
        FIELD(_Localizers);
    }

    /// What each level adds, from this one up to the next entry's. The first entry counts from level 1 at the latest.
    struct LevelData {
        REFLECTED_STRUCT_TEMPLATE(LevelData) {
            type.Shorthand("Increment");
            FIELD(_Level).Json("Level").Alias("level");
            FIELD(_Increment).Json("Increment").Alias("increment");
        }

        LevelData() = default;
        explicit LevelData(int level) : _Level(level) {}

        int Level() const { return _Level; }
        T Increment() const { return _Increment; }
        /// By level.
        bool operator<(const LevelData& other) const { return _Level < other._Level; }

        int _Level = 1;
        T _Increment{};
    };

    using Formatter = IModifierTemplate::Formatter;

    ALevelableModifierTemplate() = default;
    /// Keeps the list of localizers itself, and starts with no level data.
    ALevelableModifierTemplate(Ref<AModifierApplyConstraint> constraint,
                               Ref<ABaseNumberFormatterDefinition> defaultFormatter,
                               std::vector<LevelableModifierLocalizerRecord> localizers,
                               VisualPresetDefinedBundle visual)
        : AModifierTemplate<T>(std::move(constraint), std::move(defaultFormatter), std::move(visual)),
          _Localizers(std::move(localizers)) {}

    Ref<IModifier<>> GetModifier(std::string id, int level, Ref<AModifierApplyConstraint> constraint,
                                 Weak<IModifierProvider> provider) const override;
    using ILevelableModifierTemplate::GetLevelIncrementValue;
    using ILevelableModifierTemplate::GetLevelValue;
    /// Sums the increments of every level up to this one. A template without level data has no value.
    T GetLevelValue(int level) const;
    /// The increment of the last entry at or below the level, or nothing below the first.
    T GetLevelIncrementValue(int level) const;
    std::string GetFormatedValue(int level, Formatter formatter = nullptr) const override;
    std::string GetFormatedIncrementValue(int level, Formatter formatter = nullptr) const override;
    void PopulateParams(LocalizedString& text, int level) const override;

protected:
    virtual void InitializeModifier(IModifier<>& modifier, int level) const {}
    /// The value after levelDiff more levels of the increment.
    virtual T AggregateValue(T current, T increment, int levelDiff) const = 0;
    double UntypedLevelValue(int level) const override { return GetLevelValue(level); }
    double UntypedLevelIncrementValue(int level) const override { return GetLevelIncrementValue(level); }

private:
    template <class>
    friend class ASimpleModifierTemplate;

    void SortLevels();
    void Validate(ContentCheck& check) const;

    std::vector<LevelData> _LevelData;
    std::vector<LevelableModifierLocalizerRecord> _Localizers;
};

/// Content names the modifier class; FloatLevelableModifierTemplate<TMod> is the same for a class known in code.
template <>
class FloatLevelableModifierTemplate<void> : public ALevelableModifierTemplate<float> {
    REFLECTED(FloatLevelableModifierTemplate);

public:
    using ALevelableModifierTemplate::ALevelableModifierTemplate;

protected:
    void InitializeModifier(IModifier<>& modifier, int level) const override;
    /// The product is rounded to a float before it is added.
    float AggregateValue(float current, float increment, int levelDiff) const override;

private:
    ValueScalingType _Type = ValueScalingType::Flat;
};

template <>
class IntLevelableModifierTemplate<void> : public ALevelableModifierTemplate<int> {
    REFLECTED(IntLevelableModifierTemplate);

public:
    using ALevelableModifierTemplate::ALevelableModifierTemplate;

protected:
    /// Wraps as 32-bit arithmetic does.
    int AggregateValue(int current, int increment, int levelDiff) const override;
};

template <class T>
class ASimpleModifierTemplate : public AModifierTemplate<T>, public ISimpleModifierTemplate {
    REFLECTED_TEMPLATE(ASimpleModifierTemplate, AModifierTemplate<T>) {
        type.Check(&DescribedType::Validate);
        FIELD(_Value);
        FIELD(_Localizers);
    }

    using Formatter = IModifierTemplate::Formatter;

    T Value() const { return _Value; }
    Ref<IModifier<>> GetModifier(std::string id, Ref<AModifierApplyConstraint> constraint,
                                 Weak<IModifierProvider> provider) const override;
    std::string GetFormatedValue(Formatter formatter = nullptr) const override;
    void PopulateParams(LocalizedString& text) const override;
    /// For the same modifier and with the same value, whatever the rest.
    bool Equals(const ASimpleModifierTemplate& other) const {
        return this->ModifierType() == other.ModifierType() && _Value == other._Value;
    }
    bool operator==(const ASimpleModifierTemplate& other) const { return Equals(other); }
    /// Of what Equals compares only, so that equal templates hash alike.
    size_t GetHashCode() const { return HashOf(&this->ModifierType(), _Value); }

protected:
    virtual void InitializeModifier(IModifier<>& modifier) const {}
    /// The same description as a levelable template of the same kind, with an empty table of levels.
    virtual Ref<ILevelableModifierTemplate> GetLevelableTemplate() const;

private:
    void Validate(ContentCheck& check) const;

    T _Value{};
    std::vector<SimpleModifierLocalizerRecord> _Localizers;
};

template <>
class FloatSimpleModifierTemplate<void> : public ASimpleModifierTemplate<float> {
    REFLECTED(FloatSimpleModifierTemplate);

protected:
    void InitializeModifier(IModifier<>& modifier) const override;

private:
    ValueScalingType _Type = ValueScalingType::Flat;
};

template <>
class IntSimpleModifierTemplate<void> : public ASimpleModifierTemplate<int> {
    REFLECTED(IntSimpleModifierTemplate);
};

// The typed forms: each makes modifiers of TMod, which must take its kind of value. They are described as their
// untyped form, so that a copy or a saved one is that form with TMod as its modifier class.

template <class TMod>
class FloatLevelableModifierTemplate : public FloatLevelableModifierTemplate<> {
    static_assert(std::is_base_of_v<IFloatModifier, TMod>, "A float template makes float modifiers");

public:
    FloatLevelableModifierTemplate() { SetModifierType(TypeOf<TMod>()); }
    FloatLevelableModifierTemplate(Ref<AModifierApplyConstraint> constraint,
                                   Ref<ABaseNumberFormatterDefinition> defaultFormatter,
                                   std::vector<LevelableModifierLocalizerRecord> localizers,
                                   VisualPresetDefinedBundle visual)
        : FloatLevelableModifierTemplate<>(std::move(constraint), std::move(defaultFormatter), std::move(localizers),
                                           std::move(visual)) {
        SetModifierType(TypeOf<TMod>());
    }
};

template <class TMod>
class IntLevelableModifierTemplate : public IntLevelableModifierTemplate<> {
    static_assert(std::is_base_of_v<IIntModifier, TMod>, "An int template makes int modifiers");

public:
    IntLevelableModifierTemplate() { SetModifierType(TypeOf<TMod>()); }
    IntLevelableModifierTemplate(Ref<AModifierApplyConstraint> constraint,
                                 Ref<ABaseNumberFormatterDefinition> defaultFormatter,
                                 std::vector<LevelableModifierLocalizerRecord> localizers,
                                 VisualPresetDefinedBundle visual)
        : IntLevelableModifierTemplate<>(std::move(constraint), std::move(defaultFormatter), std::move(localizers),
                                         std::move(visual)) {
        SetModifierType(TypeOf<TMod>());
    }
};

template <class TMod>
class FloatSimpleModifierTemplate : public FloatSimpleModifierTemplate<> {
    static_assert(std::is_base_of_v<IFloatModifier, TMod>, "A float template makes float modifiers");

public:
    FloatSimpleModifierTemplate() { SetModifierType(TypeOf<TMod>()); }
};

template <class TMod>
class IntSimpleModifierTemplate : public IntSimpleModifierTemplate<> {
    static_assert(std::is_base_of_v<IIntModifier, TMod>, "An int template makes int modifiers");

public:
    IntSimpleModifierTemplate() { SetModifierType(TypeOf<TMod>()); }
};

}  // namespace Korrin::inline Modifiers::inline Templates
