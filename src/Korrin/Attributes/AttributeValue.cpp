/*
 * Maps an AttributeType chosen at run time to a C++ type, to a zero and to an addition.
 */
#include "Korrin/Attributes/AttributeValue.h"

#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/NumericUtils/Operator.h"

namespace Korrin::inline Attributes::AttributeEnumExtensions {

const std::type_info& GetUnderlyingType(AttributeType type) {
    if (type == AttributeType::Int) return typeid(int);
    if (type == AttributeType::Float) return typeid(float);
    throw std::out_of_range(fmt::format("type: {} is no AttributeType", static_cast<int>(type)));
}

}  // namespace Korrin::inline Attributes::AttributeEnumExtensions

namespace Korrin::inline Attributes::AttributeTypeExtensions {

// The literal's type picks the variant's alternative, so 0 and 0.0f are not interchangeable here.
std::optional<AttributeValue> Zero(AttributeType type) {
    if (type == AttributeType::Int) return 0;
    if (type == AttributeType::Float) return 0.0f;
    Debug::LogErrorFormat("Unexpected AttributeType: {}", static_cast<int>(type));
    return std::nullopt;
}

std::optional<AttributeValue> Add(AttributeType type, AttributeValue a, AttributeValue b) {
    const std::optional<AttributeValue> zero = Zero(type);
    if (!zero) return std::nullopt;
    // Only the zero's type matters: Add(Int, 2, 3) visits an int, so T is int and 2 and 3 are
    // added. If a or b holds the other type, std::get throws.
    return std::visit([&]<class T>(T) -> AttributeValue { return Operator::Add(std::get<T>(a), std::get<T>(b)); },
                      *zero);
}

}  // namespace Korrin::inline Attributes::AttributeTypeExtensions
