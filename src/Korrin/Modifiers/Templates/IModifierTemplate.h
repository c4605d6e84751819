#pragma once

#include "Engine/Math/Math.h"
#include "Korrin/Modifiers/IModifier.h"
#include "Korrin/Utils/Json/KeyedConverters.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin::inline Modifiers::inline Templates {

/// The authored description of a modifier: its class, its constraint and its value. Its id is the class's name, with
/// "_" and the constraint's id if it has one. Wherever a formatter is left out, the template's own is used.
class IModifierTemplate : public IListAsDictionaryJsonItem {
public:
    using Formatter = const ABaseNumberFormatterDefinition*;

    virtual const Type& ModifierType() const = 0;
    virtual const Ref<AModifierApplyConstraint>& Constraint() const = 0;
    virtual VisualBundles GetVisuals() const = 0;
    /// Null when it has none.
    virtual Formatter TryGetDefaultFormatter() const = 0;
};

/// A template with one value.
class ISimpleModifierTemplate : public virtual IModifierTemplate {
public:
    /// A new modifier. A given constraint takes the place of the template's.
    virtual Ref<IModifier<>> GetModifier(std::string id, Ref<AModifierApplyConstraint> constraint,
                                         Weak<IModifierProvider> provider) const = 0;
    virtual std::string GetFormatedValue(Formatter formatter = nullptr) const = 0;
    /// Sets the variables of a description.
    virtual void PopulateParams(LocalizedString& text) const = 0;
};

/// A template whose value is the sum of an increment for each level.
class ILevelableModifierTemplate : public virtual IModifierTemplate {
public:
    virtual Ref<IModifier<>> GetModifier(std::string id, int level, Ref<AModifierApplyConstraint> constraint,
                                         Weak<IModifierProvider> provider) const = 0;
    /// The template's value as a TValue; a float asked for as an int is rounded to the nearest, halves to even.
    template <class TValue>
    TValue GetLevelValue(int level) const {
        return As<TValue>(UntypedLevelValue(level));
    }
    template <class TValue>
    TValue GetLevelIncrementValue(int level) const {
        return As<TValue>(UntypedLevelIncrementValue(level));
    }
    virtual std::string GetFormatedValue(int level, Formatter formatter = nullptr) const = 0;
    virtual std::string GetFormatedIncrementValue(int level, Formatter formatter = nullptr) const = 0;
    virtual void PopulateParams(LocalizedString& text, int level) const = 0;

protected:
    /// A double holds either kind of value exactly.
    virtual double UntypedLevelValue(int level) const = 0;
    virtual double UntypedLevelIncrementValue(int level) const = 0;

private:
    template <class TValue>
    static TValue As(double value) {
        if constexpr (std::is_integral_v<TValue>) {
            return static_cast<TValue>(Math::RoundToInt64(value));
        } else {
            return static_cast<TValue>(value);
        }
    }
};

}  // namespace Korrin::inline Modifiers::inline Templates
