#pragma once

#include "Korrin/Attributes/AttributeValue.h"

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin::inline Attributes {

class AttributeDefinition;

/// One attribute and its value at every level.
class IAttributeField : public virtual Object {
public:
    virtual const Ref<AttributeDefinition>& Definition() const = 0;
    virtual AttributeValue GetValue(int level) const = 0;
};

using AttributeFields = std::vector<Ref<IAttributeField>>;

/// A field whose value grows with the level; `IScalableAttributeField<T>` is the one of ints or of floats.
template <class T = void>
class IScalableAttributeField;

template <>
class IScalableAttributeField<void> : public virtual IAttributeField {
public:
    using Formatter = ABaseNumberFormatterDefinition;

    virtual const Formatter* DefaultFormatter() const = 0;
    // Without a formatter these use the default one, and without that they write the plain number.
    virtual std::string GetFormatedValue(int level, const Formatter* formatter = nullptr) const = 0;
    virtual std::string GetFormatedIncrementValue(int level, const Formatter* formatter = nullptr) const = 0;
};

template <class T>
class IScalableAttributeField : public IScalableAttributeField<> {
    static_assert(AttributeNumber<T>);

public:
    virtual T GetTypedValue(int level) const = 0;
    /// What the next level adds.
    virtual T GetLevelIncrementValue(int level) const = 0;
};

}  // namespace Korrin::inline Attributes
