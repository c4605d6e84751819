#pragma once

#include <string>
#include <type_traits>

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Enum.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// How a variable shows its value. Lists are joined with commas; a value with no text of its own shows its type.
template <class T>
std::string ValueText(const T& value, std::string_view format = {}) {
    if constexpr (std::is_enum_v<T>) {
        return EnumName(value);
    } else if constexpr (AnyHandle<T>) {
        return value ? value->ToString() : "null";
    } else if constexpr (std::is_constructible_v<FormatArgument, const T&>) {
        return FormatArgument(value).ToString(format);
    } else if constexpr (requires { value.begin(); }) {
        std::string text;
        for (const auto& item : value) text += (text.empty() ? "" : ", ") + ValueText(item, format);
        return text;
    } else if constexpr (requires { value.second; }) {
        return ValueText(value.first) + "=" + ValueText(value.second, format);
    } else {
        return ShortTypeName<T>();
    }
}

}  // namespace Korrin
