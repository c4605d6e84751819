#pragma once

#include <string>
#include <string_view>

#include "Engine/Reflection/Clone.h"
#include "Korrin/Prelude.h"

namespace Engine {
class IJsonTypeBinder;
}

/// Small helpers for JSON text and type names.
namespace Korrin::JsonUtils {

/// A deep copy of every described field.
template <class T>
Ref<T> JsonCopy(const Ref<T>& obj) {
    return obj ? Clone(*obj) : nullptr;
}

/// Both log text that is not JSON, and give it back as it is.
std::string PrettifyJsonString(std::string_view json);
std::string SimplifyJsonString(std::string_view json);

/// The type part of "Type, Module", the form in which a server may spell "$type".
std::string_view StripModuleName(std::string_view name);
/// Logs an unknown name and gives null. Without a binder, types go by their described names.
const Type* ResolveJsonTypeName(std::string_view name, const IJsonTypeBinder* binder);
std::string GetJsonTypeName(const Type& type, const IJsonTypeBinder* binder);

}  // namespace Korrin::JsonUtils

/// Compares JSON trees.
namespace Korrin::JsonComparer {

/// The order of members does not count, and real numbers may differ by less than 0.0001.
bool DeepEquals(const Json& token1, const Json& token2);

}  // namespace Korrin::JsonComparer
