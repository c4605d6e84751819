#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Reflection/Codecs.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Names and members of types.
namespace TypeExtensions {

/// Without namespaces or blanks between arguments: "Pair<A,Box<B>>".
std::string GetFriendlyName(const Type& type);
/// "null" for no object.
std::string GetTypeName(const Object* object);
/// Whether the class itself, and not just a base, carries the mark.
inline bool ExplicitlyDefinesAttribute(const Type& type, std::string_view mark) {
    return type.HasMark(mark);
}

/// The type's own first, then those of each base in turn.
std::vector<const Field*> GetFieldInfosIncludingBaseClasses(const Type& type);
std::vector<const Field*> GetPropertyInfosIncludingBaseClasses(const Type& type);

}  // namespace TypeExtensions

/// Reads and writes a described field. Both fail when the target has no such field, or the field is not a `T`.
namespace ReflectionExtensions {

void* FindAddress(const Field* field, const Object* target, const Codec& expected);

template <class T>
std::optional<T> TryGetValue(const Field* field, const Object* target) {
    const auto* value = static_cast<const T*>(FindAddress(field, target, CodecOf<T>()));
    return value ? std::optional(*value) : std::nullopt;
}

template <class T>
bool TrySetValue(const Field* field, Object* target, T value) {
    auto* place = static_cast<T*>(FindAddress(field, target, CodecOf<T>()));
    if (place) *place = std::move(value);
    return place != nullptr;
}

}  // namespace ReflectionExtensions

}  // namespace Korrin
