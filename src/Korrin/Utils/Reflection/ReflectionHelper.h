#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "Engine/Reflection/Type.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Searches among the described types, in the order of their names. An attribute is a mark; see TypeBuilder::Mark.
namespace ReflectionHelper {

using Types = std::vector<const Type*>;

/// Whether a full type name belongs to the engine or a library.
bool IsNonUserAssembly(std::string_view fullName);
/// The types of the framework and the game.
Types CustomTypes();
/// Those of them that are a `type`, abstract or not.
Types GetAssignableTypes(const Type& type);
/// The types that are a `targetType` and can be created, apart from templates and full names with those beginnings.
Types GetAssignableSubtypes(const Type& targetType, std::span<const std::string_view> excludedPrefixes = {});
/// The subclasses of `type` that can be created.
Types GetDerivedTypes(const Type& type);
Types TypesWithAttribute(std::string_view mark, bool inherit);

/// The nearest class that all the types are, or null.
const Type* GetCommonBaseType(std::span<const Type* const> types);
/// The most derived of types that form one line of inheritance, or null.
const Type* GetMostSpecificType(std::span<const Type* const> types);

/// A new object of each subclass.
template <class T>
std::vector<Ref<T>> GetDerivedClassesOfType() {
    std::vector<Ref<T>> objects;
    for (const Type* type : GetDerivedTypes(TypeOf<T>())) objects.push_back(Cast<T>(type->Create()));
    return objects;
}

}  // namespace ReflectionHelper

/// Lets one layer use an implementation that only a higher one knows.
namespace GenericTypeUtils {

/// A new object of the one class that implements `bundle`. Logs and gives nothing when there are none or several.
Ref<Object> TryGetGenericMethodBundle(const Type& bundle);
template <class Bundle>
Ref<Bundle> TryGetGenericMethodBundle() {
    return Cast<Bundle>(TryGetGenericMethodBundle(TypeOf<Bundle>()));
}

}  // namespace GenericTypeUtils

}  // namespace Korrin
