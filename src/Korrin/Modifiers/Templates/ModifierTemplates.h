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

namespace Korrin {

class AModifierTemplate : public virtual IModifierTemplate {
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
    /// A modifier with everything but a float's scaling type.
    template <class T>
    Ref<IModifier> CreateModifier(std::string id, T value, Ref<AModifierApplyConstraint> constraint,
                                  Weak<IModifierProvider> provider) const;
    template <class T>
    std::string FormatValue(T value, Formatter formatter) const;
    template <class T>
    void CheckModifier(ContentCheck& check) const;
    void CopyDescriptionTo(AModifierTemplate& other) const;

private:
    const Type* _Modifier = nullptr;
    Ref<AModifierApplyConstraint> _Constraint;
    VisualPresetDefinedBundle _Visual;
    Ref<ABaseNumberFormatterDefinition> _DefaultFormatter;
};

template <class T>
class ALevelableModifierTemplate : public AModifierTemplate, public ILevelableModifierTemplate {
    REFLECTED_TEMPLATE(ALevelableModifierTemplate, AModifierTemplate) {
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

    Ref<IModifier> GetModifier(std::string id, int level, Ref<AModifierApplyConstraint> constraint,
                               Weak<IModifierProvider> provider) const override;
    double GetLevelValue(int level) const override;
    double GetLevelIncrementValue(int level) const override;
    std::string GetFormatedValue(int level, Formatter formatter = nullptr) const override;
    std::string GetFormatedIncrementValue(int level, Formatter formatter = nullptr) const override;
    void PopulateParams(LocalizedString& text, int level) const override;

protected:
    virtual void InitializeModifier(IModifier& modifier, int level) const {}

private:
    template <class>
    friend class ASimpleModifierTemplate;

    void SortLevels();
    void Validate(ContentCheck& check) const;

    std::vector<LevelData> _LevelData;
    std::vector<LevelableModifierLocalizerRecord> _Localizers;
};

class FloatLevelableModifierTemplate final : public ALevelableModifierTemplate<float> {
    REFLECTED(FloatLevelableModifierTemplate);

private:
    void InitializeModifier(IModifier& modifier, int level) const override;

    ValueScalingType _Type = ValueScalingType::Flat;
};

class IntLevelableModifierTemplate final : public ALevelableModifierTemplate<int> {
    REFLECTED(IntLevelableModifierTemplate);
};

template <class T>
class ASimpleModifierTemplate : public AModifierTemplate, public ISimpleModifierTemplate {
    REFLECTED_TEMPLATE(ASimpleModifierTemplate, AModifierTemplate) {
        type.Check(&DescribedType::Validate);
        FIELD(_Value);
        FIELD(_Localizers);
    }

    T Value() const { return _Value; }
    Ref<IModifier> GetModifier(std::string id, Ref<AModifierApplyConstraint> constraint,
                               Weak<IModifierProvider> provider) const override;
    std::string GetFormatedValue(Formatter formatter = nullptr) const override;
    void PopulateParams(LocalizedString& text) const override;
    /// The same description with an empty table of levels.
    Ref<ILevelableModifierTemplate> GetLevelableTemplate() const;
    /// For the same modifier and with the same value, whatever the rest.
    bool Equals(const ASimpleModifierTemplate& other) const {
        return ModifierType() == other.ModifierType() && _Value == other._Value;
    }
    bool operator==(const ASimpleModifierTemplate& other) const { return Equals(other); }
    /// Of what Equals compares only, so that equal templates hash alike.
    size_t GetHashCode() const { return HashOf(&ModifierType(), _Value); }

protected:
    virtual void InitializeModifier(IModifier& modifier) const {}

private:
    void Validate(ContentCheck& check) const;

    T _Value{};
    std::vector<SimpleModifierLocalizerRecord> _Localizers;
};

class FloatSimpleModifierTemplate final : public ASimpleModifierTemplate<float> {
    REFLECTED(FloatSimpleModifierTemplate);

private:
    void InitializeModifier(IModifier& modifier) const override;

    ValueScalingType _Type = ValueScalingType::Flat;
};

class IntSimpleModifierTemplate final : public ASimpleModifierTemplate<int> {
    REFLECTED(IntSimpleModifierTemplate);
};

}  // namespace Korrin
