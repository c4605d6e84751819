#pragma once

#include "Korrin/Attributes/IAttributeField.h"

namespace Engine {
class Json;
class Reader;
class Writer;
}  // namespace Engine

namespace Korrin::inline Attributes {

/// Which attributes something has.
class IAttributeSet {
public:
    virtual std::vector<Ref<AttributeDefinition>> GetAttributes() const = 0;
    virtual bool IsAttributeScalable(const AttributeDefinition* attribute) const = 0;

protected:
    ~IAttributeSet() = default;
};

/// A list of fields, kept by value in a definition. Content gives each under the name of its attribute, which is an
/// asset below `Attributes/`; a plain list of tagged fields does too.
///
///     Attributes:
///       Range: 6                                # constant
///       Damage: [12, Scalings/TowerDamage]      # a base value and how it grows
///       Cooldown: !SomeAttributeField {...}     # any other kind of field
class AttributeSet final : public IAttributeSet {
public:
    REFLECTED_STRUCT(AttributeSet);

    const AttributeFields& Attributes() const { return _Attributes; }
    AttributeFields& Attributes() { return _Attributes; }
    /// The first for that attribute, or null.
    const IAttributeField* FindField(const AttributeDefinition* attribute) const;

    std::vector<Ref<AttributeDefinition>> GetAttributes() const override;
    bool IsAttributeScalable(const AttributeDefinition* attribute) const override;

    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

private:
    AttributeFields _Attributes;
};

/// Answers attribute questions for a tower, a hero or an item.
class IAttributeSetHolder : public virtual Object {
public:
    virtual const IAttributeSet& GetAttributeSet() const = 0;
    /// Nothing when the owner has no value at that level. Without a level, the holder chooses.
    virtual std::optional<AttributeValue> TryGetAttributeValue(const AttributeDefinition& attribute,
                                                               std::optional<int> level = {}) const = 0;
};

namespace AttributeHolderExtensions {

/// The holder's value as a T; throws when it holds the other type.
template <AttributeNumber T>
std::optional<T> TryGetAttributeValue(const IAttributeSetHolder& holder, const AttributeDefinition& attribute,
                                      std::optional<int> level = {}) {
    const std::optional<AttributeValue> value = holder.TryGetAttributeValue(attribute, level);
    return value ? std::optional(std::get<T>(*value)) : std::nullopt;
}

}  // namespace AttributeHolderExtensions

}  // namespace Korrin::inline Attributes
