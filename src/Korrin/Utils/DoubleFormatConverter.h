#pragma once

#include <stdexcept>
#include <typeinfo>

#include "Engine/Json/Json.h"
#include "Engine/Math/Math.h"
#include "Korrin/Prelude.h"

/// For a JSON property that should hold 3 rather than 3.0. Either form reads back as a double, through the reader's
/// own way: this converter only writes.
namespace Korrin::inline Utils::DoubleFormatConverter {

inline bool CanConvert(const std::type_info& type) {
    return type == typeid(double);
}
inline constexpr bool CanRead = false;

[[noreturn]] inline double ReadJson(const Json&) {
    throw std::logic_error("DoubleFormatConverter does not read; a double reads as any number does");
}

/// A whole value as an integer; one with a fraction, and NaN and the infinities, as a double.
inline Json WriteJson(double value) {
    const int whole = Math::TruncateToInt(value);
    return whole == value ? Json(whole) : Json(value);
}

}  // namespace Korrin::inline Utils::DoubleFormatConverter
