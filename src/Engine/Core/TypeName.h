#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

/// "Korrin::Wallet": the compiler's spelling of T, which may be only forward-declared.
template <class T>
constexpr std::string_view FullTypeName() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("T = ") + 4);
    text.remove_suffix(1);
    return text;
}

/// A type's name with every namespace and enclosing class left out, in template arguments too.
std::string ShortenTypeName(std::string_view fullName);

/// "Wallet": the name of T as messages give it.
template <class T>
std::string ShortTypeName() {
    return ShortenTypeName(FullTypeName<T>());
}

std::string ShortTypeName(const std::type_info& type);
/// The type of the exception that the current catch block handles, whatever was thrown; null outside one.
const std::type_info* CurrentExceptionType();

}  // namespace Engine
