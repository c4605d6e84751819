#pragma once

#include <optional>
#include <utility>

#include <string>
#include <string_view>

#include "Engine/Reflection/Clone.h"
#include "Korrin/Prelude.h"

namespace Engine {
class IJsonTypeBinder;
}

namespace Korrin {
inline namespace Utils {

/// Small helpers for JSON text and type names.
namespace JsonUtils {

/// A deep copy of every described field.
template <class T>
Ref<T> JsonCopy(const Ref<T>& obj) {
    return obj ? Clone(*obj) : nullptr;
}

/// Both log text that is not JSON, and give it back as it is.
std::string PrettifyJsonString(std::string_view json);
std::string SimplifyJsonString(std::string_view json);

// Type names in the form "Type, Module", in which a server may spell "$type". Brackets enclose generic arguments,
// each with a module name of its own.
/// The first "," outside brackets, or npos.
size_t GetAssemblyDelimiterIndex(std::string_view fullyQualifiedTypeName);
/// The type name and the module name, each trimmed; without a delimiter, no module name.
std::pair<std::string_view, std::optional<std::string_view>> SplitFullyQualifiedTypeName(
    std::string_view fullyQualifiedTypeName);
/// Keeps each type name with its first module name and drops what follows it (version, culture, key), inside the
/// generic arguments too.
std::string RemoveAssemblyDetails(std::string_view fullyQualifiedTypeName);
/// The part of `text` from `start`, `length` long, trimmed. A range that leaves the text throws `std::out_of_range`
/// naming the argument at fault.
std::string_view Trim(std::string_view text, int start, int length);
/// Logs an unknown name, or a binder's failure, as an exception and gives null. Without a binder, types go by their
/// described names.
const Type* ResolveJsonTypeName(std::string_view name, const IJsonTypeBinder* binder);

/// How much of a module name a written type name keeps.
enum class TypeNameAssemblyFormat {
    Simple,  ///< The module name only.
    Full,    ///< Whatever the binder gives, version and all.
};
/// Another format throws `std::out_of_range`.
std::string GetJsonTypeName(const Type& type, TypeNameAssemblyFormat assemblyFormat, const IJsonTypeBinder* binder);

}  // namespace JsonUtils

/// Compares JSON trees.
namespace JsonComparer {

/// The order of members does not count, and real numbers may differ by less than 0.0001.
bool DeepEquals(const Json& token1, const Json& token2);

}  // namespace JsonComparer

}  // namespace Utils
}  // namespace Korrin
