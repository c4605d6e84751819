#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Engine/Reflection/Codecs.h"
#include "Korrin/Prelude.h"
#include "Korrin/Utils/Reflection/ReflectionHelper.h"

namespace Korrin {

inline namespace Core {
inline namespace Utils {
/// Names and members of types.
namespace TypeExtensions {

/// Without namespaces or blanks between arguments: "Pair<A,Box<B>>".
std::string GetFriendlyName(const Type& type);
/// "null" for no object.
std::string GetTypeName(const Object* obj);
/// Whether the class itself, and not just a base, carries the mark.
inline bool ExplicitlyDefinesAttribute(const Type& type, std::string_view mark) {
    return type.HasMark(mark);
}
/// Whether the class itself, and not just a base, carries an attribute of exactly that kind (not a subclass of it).
template <class A>
bool ExplicitlyDefinesAttribute(const Type& type) {
    return std::ranges::any_of(type.Own().Attributes.Items,
                               [](const auto& attribute) { return attribute && typeid(*attribute) == typeid(A); });
}

/// Two members are the same when one class declares both under one name; for sets and maps of members.
struct MemberInfoComparer {
    bool operator()(const MemberInfo& a, const MemberInfo& b) const {
        return a.DeclaringType == b.DeclaringType && a.Name == b.Name;
    }
    size_t operator()(const MemberInfo& member) const {
        return std::hash<std::string_view>()(member.Name) ^ std::hash<const Type*>()(member.DeclaringType);
    }
};

/// The type's own first, then those of each base in turn. Described members are all of the instance: without
/// `Instance` in the flags there are none, and with `DeclaredOnly` only the type's own.
std::vector<const Field*> GetFieldInfosIncludingBaseClasses(const Type& type,
                                                            BindingFlags bindingFlags = BindingFlags::Instance |
                                                                                        BindingFlags::Public |
                                                                                        BindingFlags::NonPublic);
std::vector<const Field*> GetPropertyInfosIncludingBaseClasses(const Type& type,
                                                               BindingFlags bindingFlags = BindingFlags::Instance |
                                                                                           BindingFlags::Public |
                                                                                           BindingFlags::NonPublic);

}  // namespace TypeExtensions

/// Reads and writes a described field. Both fail when the target has no such field, or the field is not a `T`.
/// Reads the attributes of types and members.
namespace ReflectionExtensions {

/// The attributes of that kind on the member and, with `inherit`, on the methods that it overrides; nothing when the
/// descriptions cannot be read.
template <class A>
std::vector<const A*> GetAttributes(const MemberInfo& member, bool inherit = false) {
    std::vector<const A*> found;
    try {
        if (member.Attributes) found = member.Attributes->template FindAll<A>();
        if (inherit && member.AsMethod) {
            for (const auto& base : ReflectionHelper::Detail::OverriddenMethods(member)) {
                for (const A* attribute : base.Attributes->template FindAll<A>()) found.push_back(attribute);
            }
        }
    } catch (const std::exception&) {
        found.clear();
    }
    return found;
}
/// The class's and, with `inherit`, its bases', the nearest first.
template <class A>
std::vector<const A*> GetAttributes(const Type& type, bool inherit = false) {
    std::vector<const A*> found;
    try {
        for (const Type* level = &type; level; level = inherit ? level->Base() : nullptr) {
            for (const A* attribute : level->Own().Attributes.template FindAll<A>()) found.push_back(attribute);
        }
    } catch (const std::exception&) {
        found.clear();
    }
    return found;
}
/// The first, or null.
template <class A, class Member>
const A* GetAttribute(const Member& member, bool inherit = false) {
    const std::vector<const A*> found = GetAttributes<A>(member, inherit);
    return found.empty() ? nullptr : found.front();
}
/// A field of the type or of one of its bases, as a member.
MemberInfo MemberOf(const Type& type, const Field& field);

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
}  // namespace Utils
}  // namespace Core

}  // namespace Korrin
