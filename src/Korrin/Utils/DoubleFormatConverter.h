#pragma once

#include "Engine/Json/Json.h"
#include "Engine/Math/Math.h"
#include "Korrin/Prelude.h"

/// For a JSON property that should hold 3 rather than 3.0. Either form reads back as a double.
namespace Korrin::DoubleFormatConverter {

inline Json WriteJson(double value) {
    const int whole = Math::TruncateToInt(value);
    return whole == value ? Json(whole) : Json(value);
}

}  // namespace Korrin::DoubleFormatConverter
