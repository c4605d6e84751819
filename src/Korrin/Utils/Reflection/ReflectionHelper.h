#pragma once

#include <functional>
#include <iterator>
#include <memory>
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

inline namespace Core {
inline namespace Utils {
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
/// Whether a full type name belongs to the engine or a library.
bool IsNonUserAssembly(std::string_view fullName);
/// Whether one of the module names is the item, whole.
bool Contains(std::span<const std::string_view> moduleNames, std::string_view item);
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
/// The searches themselves, read at once.
Types FindCustomTypes();
Types FindCustomTypes(const Type& targetType);
template <class A>
std::vector<const A*> FindAttributesOfType(bool includeNonPublic, std::span<const Type* const> types = Type::All());
template <class A>
Types FindTypesWithAttribute(bool inherit, bool includeNonPublic, std::span<const Type* const> types = Type::All());
template <class A>
std::vector<MemberInfo> FindMethodsWithAttribute(BindingFlags bindingFlags, bool inherit, bool includeNonPublic,
                                                 std::span<const Type* const> types = Type::All());
}  // namespace Detail

/// What a search finds, read when a walk starts, and read again by each new walk: a walk made early sees the types of
/// the walk's own time. Each walk keeps what it read, so walks may nest or overlap.
template <class Item>
class FreshSearch {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Item;
        using difference_type = std::ptrdiff_t;
        using pointer = const Item*;
        using reference = const Item&;

        Iterator() = default;
        explicit Iterator(std::shared_ptr<const std::vector<Item>> found) : _found(std::move(found)) {}

        reference operator*() const { return (*_found)[_index]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_index;
            return before;
        }
        /// Every walk's end is the same.
        bool operator==(const Iterator& other) const {
            if (AtEnd() || other.AtEnd()) return AtEnd() == other.AtEnd();
            return _found == other._found && _index == other._index;
        }

    private:
        bool AtEnd() const { return !_found || _index >= _found->size(); }

        std::shared_ptr<const std::vector<Item>> _found;
        size_t _index = 0;
    };

    virtual ~FreshSearch() = default;

    Iterator begin() const { return Iterator(std::make_shared<const std::vector<Item>>(Read())); }
    Iterator end() const { return {}; }
    /// What a walk made now finds, as a list.
    std::vector<Item> ToList() const { return Read(); }

protected:
    virtual std::vector<Item> Read() const = 0;
};

template <class A>
class AttributesEnumerable final : public FreshSearch<const A*> {
public:
    explicit AttributesEnumerable(bool includeNonPublic = false) : IncludeNonPublic(includeNonPublic) {}
    bool IncludeNonPublic;

private:
    std::vector<const A*> Read() const override { return Detail::FindAttributesOfType<A>(IncludeNonPublic); }
};

template <class A>
class TypesWithAttributeEnumerable final : public FreshSearch<const Type*> {
public:
    explicit TypesWithAttributeEnumerable(bool inherit, bool includeNonPublic = false)
        : IncludeNonPublic(includeNonPublic), _inherit(inherit) {}
    bool IncludeNonPublic;

private:
    Types Read() const override { return Detail::FindTypesWithAttribute<A>(_inherit, IncludeNonPublic); }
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
        return Detail::FindMethodsWithAttribute<A>(BindingFlags, _inherit, IncludeNonPublic);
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
    Types Read() const override { return Detail::FindCustomTypes(*_type); }
    const Type* _type;
};

template <class T>
class AssignableTypeEnumerable final : public AssignableTypeEnumerable<> {
public:
    AssignableTypeEnumerable() : AssignableTypeEnumerable<>(TypeOf<T>()) {}
};

class CustomTypeEnumerable final : public FreshSearch<const Type*> {
private:
    Types Read() const override { return Detail::FindCustomTypes(); }
};

/// The public types of the framework and the game, read as the walk starts.
inline CustomTypeEnumerable CustomTypes() {
    return {};
}
/// The public types of the modules that can use the target's (its own, and those that refer to it), read as the walk
/// starts. They are not tested for being a `targetType`.
inline AssignableTypeEnumerable<> CustomTypes(const Type& targetType) {
    return AssignableTypeEnumerable<>(targetType);
}
template <class T>
AssignableTypeEnumerable<T> CustomTypes() {
    return {};
}

/// The class's own attribute of that kind (not a base's), for each type that has one, in the modules that can use it;
/// read as the walk starts. A failure while reading the descriptions is logged, and that walk finds nothing.
template <class A>
AttributesEnumerable<A> AttributesOfType(bool includeNonPublic = false) {
    return AttributesEnumerable<A>(includeNonPublic);
}
/// The types that carry the attribute, in the modules that can use it, or with `inherit` (a base's counts too) in
/// every module; read as the walk starts, and logged and empty as above.
template <class A>
TypesWithAttributeEnumerable<A> TypesWithAttribute(bool inherit, bool includeNonPublic = false) {
    return TypesWithAttributeEnumerable<A>(inherit, includeNonPublic);
}
/// The methods that carry the attribute, in the modules that can use it, or with `inherit` in every module, where an
/// override also counts when the method it overrides carries it; read as the walk starts, and logged and empty as
/// above.
template <class A>
MethodsWithAttributeEnumerable<A> MethodsWithAttribute(
    Korrin::BindingFlags bindingFlags = Korrin::BindingFlags::Default, bool inherit = false,
    bool includeNonPublic = false) {
    return MethodsWithAttributeEnumerable<A>(bindingFlags, inherit, includeNonPublic);
}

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

template <class A>
std::vector<const A*> Detail::FindAttributesOfType(bool includeNonPublic, std::span<const Type* const> types) {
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
Types Detail::FindTypesWithAttribute(bool inherit, bool includeNonPublic, std::span<const Type* const> types) {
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
std::vector<MemberInfo> Detail::FindMethodsWithAttribute(BindingFlags bindingFlags, bool inherit, bool includeNonPublic,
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
}  // namespace Utils
}  // namespace Core

inline namespace Utils {
/// Lets one layer use an implementation that only a higher one knows.
namespace GenericTypeUtils {

/// A new object of the one class that implements `bundle`. Logs and gives nothing when there are none or several.
Ref<Object> TryGetGenericMethodBundle(const Type& bundle);
template <class Bundle>
Ref<Bundle> TryGetGenericMethodBundle() {
    return Cast<Bundle>(TryGetGenericMethodBundle(TypeOf<Bundle>()));
}

}  // namespace GenericTypeUtils
}  // namespace Utils

}  // namespace Korrin
