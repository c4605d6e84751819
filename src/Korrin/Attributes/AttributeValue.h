#pragma once

#include <concepts>
#include <optional>
#include <variant>

#include "Korrin/Prelude.h"

namespace Korrin::inline Attributes {

/// Whether an attribute's values are whole or fractional.
enum class AttributeType { Int, Float };

/// Whether a field's value depends on the level.
enum class AttributeScaling { Constant, Scalable };

/// How the game's levelable fields grow.
enum class AttributeGrowthType { Linear, Exponential };

/// The value of an attribute of either type. `std::get<T>` throws for the other type.
using AttributeValue = std::variant<int, float>;

template <class T>
concept AttributeNumber = std::same_as<T, int> || std::same_as<T, float>;

template <AttributeNumber T>
inline constexpr AttributeType ATTRIBUTE_TYPE_OF = std::same_as<T, int> ? AttributeType::Int : AttributeType::Float;

namespace AttributeEnumExtensions {

/// Throws for a value that is no AttributeType.
const std::type_info& GetUnderlyingType(AttributeType type);

}  // namespace AttributeEnumExtensions

namespace AttributeTypeExtensions {

// These two log such a value and give nothing.
std::optional<AttributeValue> Zero(AttributeType type);
std::optional<AttributeValue> Add(AttributeType type, AttributeValue a, AttributeValue b);

}  // namespace AttributeTypeExtensions

/// Whichever type it has.
inline float AsFloat(AttributeValue value) {
    return std::visit([](auto number) { return static_cast<float>(number); }, value);
}

}  // namespace Korrin::inline Attributes
