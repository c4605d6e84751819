#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "Engine/Reflection/Type.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A described field or method, with the class whose description declares it.
struct MemberInfo {
    const Type* DeclaringType = nullptr;
    std::string_view Name;
    const AttributeList* Attributes = nullptr;
    const Method* AsMethod = nullptr;  ///< Null for a field.
};

/// Which methods a search looks at, as flags: at least one of Instance and Static, one of Public and NonPublic.
enum class BindingFlags {
    None = 0,
    Instance = 1,
    Static = 2,
    Public = 4,
    NonPublic = 8,
    DeclaredOnly = 16,  ///< Not those that the class takes from its bases.
    Default = Instance | Static | Public,
};
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

/// Searches among the described types, in the order of their names. An attribute is a mark (see TypeBuilder::Mark),
/// or an object that a description attaches with `With`.
///
/// A module is a layer of the program, the outer namespace of its types ("Korrin", "Entities"); it refers to another
/// when one of its classes derives from one of the other's.
namespace ReflectionHelper {

using Types = std::vector<const Type*>;

/// "Korrin" for Korrin::Timer; empty for a type outside any namespace.
std::string_view ModuleOf(const Type& type);
/// Whether the module is, or refers to, the other one.
bool References(std::string_view module, std::string_view other);
/// Whether code outside its module may name it; not so in an anonymous namespace or a Detail one.
bool IsPublic(const Type& type);
/// The framework's and the game's types in the modules that can use the target's: its own, and those that refer to it.
Types CustomTypes(const Type& targetType);

/// The class's own attribute of that kind (not a base's), for each type that has one, in the modules that can use it.
/// A failure while reading the descriptions is logged, and gives nothing.
template <class A>
std::vector<const A*> AttributesOfType(bool includeNonPublic = false, std::span<const Type* const> types = Type::All());
/// The methods that carry the attribute, in the modules that can use it, or with `inherit` in every module; there an
/// override also counts when the method it overrides carries it.
template <class A>
std::vector<MemberInfo> MethodsWithAttribute(BindingFlags bindingFlags = BindingFlags::Default, bool inherit = false,
                                             bool includeNonPublic = false,
                                             std::span<const Type* const> types = Type::All());

/// Whether a full type name belongs to the engine or a library.
bool IsNonUserAssembly(std::string_view fullName);
/// Whether one of the module names is the item, whole.
bool Contains(std::span<const std::string_view> moduleNames, std::string_view item);
/// The types of the framework and the game.
Types CustomTypes();
/// Every type of CustomTypes(type): the modules that can use it are searched, but the types are not tested for being
/// a `type`.
Types GetAssignableTypes(const Type& type);
/// The types that are a `targetType` and can be created, in the modules that can use it, apart from templates and
/// full names with those beginnings; with `onlyExportedTypes`, only those that code outside their module may name.
Types GetAssignableSubtypes(const Type& targetType, bool onlyExportedTypes,
                            std::span<const std::string_view> excludedPrefixes = {});
/// The subclasses of `type` in its own module that can be created.
Types GetDerivedTypes(const Type& type);

// The same, for the type T.
template <class T>
Types CustomTypes() {
    return CustomTypes(TypeOf<T>());
}
template <class T>
Types GetAssignableTypes() {
    return GetAssignableTypes(TypeOf<T>());
}
template <class T>
Types GetDerivedTypes() {
    return GetDerivedTypes(TypeOf<T>());
}
/// The types that carry the mark, or with `inherit` whose bases do. A mark belongs to no module, so every user module
/// is searched.
Types TypesWithAttribute(std::string_view mark, bool inherit, bool includeNonPublic = false);
/// The types that carry the attribute, in the modules that can use it, or with `inherit` (a base's counts too) in
/// every module. A failure while reading the descriptions is logged, and gives nothing.
template <class A>
Types TypesWithAttribute(bool inherit, bool includeNonPublic = false, std::span<const Type* const> types = Type::All());

/// What a search finds, read when a walk starts, and read again by each new walk: a walk made early sees the types of
/// the walk's own time.
template <class Item>
class FreshSearch {
public:
    auto begin() const {
        _found = Read();
        return _found.cbegin();
    }
    auto end() const { return _found.cend(); }

protected:
    virtual std::vector<Item> Read() const = 0;

private:
    mutable std::vector<Item> _found;
};

template <class A>
class AttributesEnumerable final : public FreshSearch<const A*> {
public:
    explicit AttributesEnumerable(bool includeNonPublic = false) : IncludeNonPublic(includeNonPublic) {}
    bool IncludeNonPublic;

private:
    std::vector<const A*> Read() const override { return AttributesOfType<A>(IncludeNonPublic); }
};

template <class A>
class TypesWithAttributeEnumerable final : public FreshSearch<const Type*> {
public:
    explicit TypesWithAttributeEnumerable(bool inherit, bool includeNonPublic = false)
        : IncludeNonPublic(includeNonPublic), _inherit(inherit) {}
    bool IncludeNonPublic;

private:
    Types Read() const override { return TypesWithAttribute<A>(_inherit, IncludeNonPublic); }
    bool _inherit;
};

template <class A>
class MethodsWithAttributeEnumerable final : public FreshSearch<MemberInfo> {
public:
    explicit MethodsWithAttributeEnumerable(Korrin::BindingFlags bindingFlags = Korrin::BindingFlags::Default,
                                            bool inherit = false, bool includeNonPublic = false)
        : BindingFlags(bindingFlags), IncludeNonPublic(includeNonPublic), _inherit(inherit) {}
    Korrin::BindingFlags BindingFlags;
    bool IncludeNonPublic;

private:
    std::vector<MemberInfo> Read() const override {
        return MethodsWithAttribute<A>(BindingFlags, _inherit, IncludeNonPublic);
    }
    bool _inherit;
};

/// GetAssignableTypes of a type given when it is made; AssignableTypeEnumerable<T> is that of T.
template <class T = void>
class AssignableTypeEnumerable;

template <>
class AssignableTypeEnumerable<void> : public FreshSearch<const Type*> {
public:
    explicit AssignableTypeEnumerable(const Type& type) : _type(&type) {}

private:
    Types Read() const override { return GetAssignableTypes(*_type); }
    const Type* _type;
};

template <class T>
class AssignableTypeEnumerable final : public AssignableTypeEnumerable<> {
public:
    AssignableTypeEnumerable() : AssignableTypeEnumerable<>(TypeOf<T>()) {}
};

class CustomTypeEnumerable final : public FreshSearch<const Type*> {
private:
    Types Read() const override { return CustomTypes(); }
};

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

namespace Detail {
/// Visits the user types of the accepted modules; logs a failure of the walk instead of passing it on, and then
/// answers false.
bool WalkTypes(std::span<const Type* const> types, std::string_view attributeModule, bool everyModule,
               bool includeNonPublic, const std::function<void(const Type&)>& visit);
/// The methods of a type that the flags select, the type's own first.
std::vector<MemberInfo> MethodsOf(const Type& type, BindingFlags bindingFlags);
/// Of the same name in the declaring class's bases, the nearest first.
std::vector<MemberInfo> OverriddenMethods(const MemberInfo& method);
std::string_view ModuleOfName(std::string_view fullName);
}  // namespace Detail

template <class A>
std::vector<const A*> AttributesOfType(bool includeNonPublic, std::span<const Type* const> types) {
    std::vector<const A*> found;
    const bool read = Detail::WalkTypes(types, Detail::ModuleOfName(FullTypeName<A>()), false, includeNonPublic,
                                        [&](const Type& type) {
                                            if (const A* attribute = type.Own().Attributes.template Find<A>())
                                                found.push_back(attribute);
                                        });
    if (!read) found.clear();
    return found;
}

template <class A>
Types TypesWithAttribute(bool inherit, bool includeNonPublic, std::span<const Type* const> types) {
    Types found;
    const bool read = Detail::WalkTypes(
        types, Detail::ModuleOfName(FullTypeName<A>()), inherit, includeNonPublic, [&](const Type& type) {
            for (const Type* level = &type; level; level = inherit ? level->Base() : nullptr) {
                if (!level->Own().Attributes.template Find<A>()) continue;
                found.push_back(&type);
                return;
            }
        });
    if (!read) found.clear();
    return found;
}

template <class A>
std::vector<MemberInfo> MethodsWithAttribute(BindingFlags bindingFlags, bool inherit, bool includeNonPublic,
                                             std::span<const Type* const> types) {
    std::vector<MemberInfo> found;
    const bool read = Detail::WalkTypes(
        types, Detail::ModuleOfName(FullTypeName<A>()), inherit, includeNonPublic, [&](const Type& type) {
            for (const MemberInfo& method : Detail::MethodsOf(type, bindingFlags)) {
                bool carries = method.Attributes->template Find<A>() != nullptr;
                if (!carries && inherit) {
                    for (const MemberInfo& base : Detail::OverriddenMethods(method)) {
                        carries = carries || base.Attributes->template Find<A>() != nullptr;
                    }
                }
                if (carries) found.push_back(method);
            }
        });
    if (!read) found.clear();
    return found;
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
