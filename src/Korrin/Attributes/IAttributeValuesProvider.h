#pragma once

#include <memory>

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Attributes/AttributeValue.h"

namespace Korrin::inline Attributes {

class AttributeDefinition;

/// Answers what an attribute is worth. Reading allocates nothing.
class IAttributeValuesProvider {
public:
    /// Nothing when it has no such attribute, and also, with an error in the log, when that is not a T.
    template <AttributeNumber T>
    std::optional<T> TryGetAttributeValue(const AttributeDefinition& attribute) const {
        const std::optional<AttributeValue> value = FindValue(attribute);
        if (!value) return std::nullopt;
        if (const T* typed = std::get_if<T>(&*value)) return *typed;
        LogWrongType(attribute, ATTRIBUTE_TYPE_OF<T>);
        return std::nullopt;
    }
    /// 0 in place of nothing.
    template <AttributeNumber T>
    T GetAttributeValue(const AttributeDefinition& attribute) const {
        return TryGetAttributeValue<T>(attribute).value_or(0);
    }

protected:
    ~IAttributeValuesProvider() = default;

    virtual std::optional<AttributeValue> FindValue(const AttributeDefinition& attribute) const = 0;
    /// Says that the attribute holds a number of the other type than the one asked for.
    virtual void LogWrongType(const AttributeDefinition& attribute, AttributeType wanted) const;
};

/// Attribute values frozen at one moment. Copies share them.
class AttributeValuesSnapshot final : public IAttributeValuesProvider {
public:
    using Values = OrderedMap<const AttributeDefinition*, AttributeValue>;

    AttributeValuesSnapshot() = default;
    explicit AttributeValuesSnapshot(Values values) : _values(std::make_shared<Values>(std::move(values))) {}

private:
    std::optional<AttributeValue> FindValue(const AttributeDefinition& attribute) const override;

    std::shared_ptr<const Values> _values;
};

}  // namespace Korrin::inline Attributes
