/*
 * Answers questions about the described types by filtering the list from Type::All() on names,
 * modules and base chains. A module is read from the text of a full name, and References links two
 * modules when a base chain leads from one into the other. Select builds the plain lists, while
 * WalkTypes runs a callback under one exception handler for the attribute searches. MethodsOf and
 * OverriddenMethods climb the same base chains for methods. Results point into the type
 * descriptions and own nothing; the one state kept between calls is the table inside References.
 */
#include "Korrin/Utils/Reflection/ReflectionHelper.h"

#include <algorithm>
#include <iterator>

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

inline namespace Core {
inline namespace Utils {
namespace ReflectionHelper {

namespace {

/// In lower case, as the names are compared.
constexpr std::string_view NON_USER_PREFIXES[] = {"engine::", "std::", "glm::", "fmt::"};

// Case counts here, so callers either lower the name first or spell the prefixes exactly. An empty
// prefix list matches nothing.
bool StartsWithAny(std::string_view name, std::span<const std::string_view> prefixes) {
    return std::ranges::any_of(prefixes, [name](std::string_view prefix) { return name.starts_with(prefix); });
}

// Keeps the order of the input. Each entry is dereferenced unchecked, so the list must hold no
// null.
Types Select(std::span<const Type* const> types, const std::function<bool(const Type&)>& accepts) {
    Types selected;
    std::ranges::copy_if(types, std::back_inserter(selected), [&](const Type* type) { return accepts(*type); });
    return selected;
}

}  // namespace

std::string_view ModuleOf(const Type& type) {
    return Detail::ModuleOfName(type.FullName());
}

bool References(std::string_view module, std::string_view other) {
    if (module == other) return true;
    // Worked out once: the modules do not change while the program runs.
    static const auto references = [] {
        // Pairs of deriving module and base module, held as copied strings. The table is built by
        // the first call that compares two different modules, so types described after that add no
        // links.
        std::vector<std::pair<std::string, std::string>> found;
        for (const Type* type : Type::All()) {
            // Climbs the whole chain, not just the direct base: if A::X derives from B::Y and that
            // from C::Z, A::X alone gives (A, B) and (A, C). Links are not joined across types; a
            // pair needs one class whose own chain spans both modules.
            for (const Type* base = type->Base(); base; base = base->Base()) {
                std::pair<std::string, std::string> reference{ModuleOf(*type), ModuleOf(*base)};
                if (reference.first != reference.second && std::ranges::find(found, reference) == found.end()) {
                    found.push_back(std::move(reference));
                }
            }
        }
        return found;
    }();
    return std::ranges::any_of(
        references, [&](const auto& reference) { return reference.first == module && reference.second == other; });
}

bool IsPublic(const Type& type) {
    return !Strings::Contains(type.FullName(), "(anonymous namespace)") &&
           !Strings::Contains(type.FullName(), "::Detail::");
}

Types Detail::FindCustomTypes(const Type& targetType) {
    const std::string_view target = ModuleOf(targetType);
    return Select(FindCustomTypes(), [&](const Type& type) { return References(ModuleOf(type), target); });
}

// The first standard exception ends the walk, but what `visit` has already collected stays. The
// attribute searches in the header therefore clear their lists when this answers false.
bool Detail::WalkTypes(std::span<const Type* const> types, std::string_view attributeModule, bool everyModule,
                       bool includeNonPublic, const std::function<void(const Type&)>& visit) {
    const Type* reading = nullptr;
    try {
        for (const Type* type : types) {
            if (IsNonUserAssembly(type->FullName()) || (!includeNonPublic && !IsPublic(*type))) continue;
            // With `everyModule` the module name is not looked at, which is why TypesWithAttribute
            // can pass an empty one.
            if (!everyModule && !References(ModuleOf(*type), attributeModule)) continue;
            // Set after the filters and just before the callback, so that an exception from
            // `visit` is logged under this type's name.
            reading = type;
            visit(*type);
        }
        return true;
    } catch (const std::exception& error) {
        // The source is the type whose description could not be read. A help link would be a page about the error,
        // which no description has; it stays empty.
        Debug::LogErrorFormat("ERROR Source:{0}, Msg:{1}, HelpLink: {2}", reading ? reading->FullName() : "",
                              error.what(), "");
        return false;
    }
}

std::vector<MemberInfo> Detail::MethodsOf(const Type& type, BindingFlags bindingFlags) {
    std::vector<MemberInfo> methods;
    for (const Type* level = &type; level; level = level->Base()) {
        for (const Method& method : level->Own().Methods) {
            // Both the kind and the access must be in the flags. Default is 1 + 2 + 4 = 7, so a
            // non-public method fails: 7 & 8 is 0. Flags that name only a kind, or only an access,
            // select nothing.
            const bool kind = HasFlag(bindingFlags, method.IsStatic ? BindingFlags::Static : BindingFlags::Instance);
            const bool access = HasFlag(bindingFlags, method.IsPublic ? BindingFlags::Public : BindingFlags::NonPublic);
            // Compares names alone, against the methods taken so far. Each name thus appears once
            // in the result, and since the climb starts at the type itself, the nearest selected
            // method wins.
            const bool hidden =
                std::ranges::any_of(methods, [&](const MemberInfo& nearer) { return nearer.Name == method.Name; });
            // As a class's own: a base's static and private methods are not the class's.
            const bool inherited = level == &type || (!method.IsStatic && method.IsPublic);
            if (kind && access && !hidden && inherited)
                methods.push_back({level, method.Name, &method.Attributes, &method});
        }
        if (HasFlag(bindingFlags, BindingFlags::DeclaredOnly)) break;
    }
    return methods;
}

// Matches by name alone and starts above the declaring class, so the method itself is not in the
// result.
std::vector<MemberInfo> Detail::OverriddenMethods(const MemberInfo& method) {
    std::vector<MemberInfo> overridden;
    if (!method.DeclaringType) return overridden;
    for (const Type* level = method.DeclaringType->Base(); level; level = level->Base()) {
        for (const Method& candidate : level->Own().Methods) {
            if (candidate.Name == method.Name)
                overridden.push_back({level, candidate.Name, &candidate.Attributes, &candidate});
        }
    }
    return overridden;
}

// The result is a view into `fullName`, whose text must outlive it.
std::string_view Detail::ModuleOfName(std::string_view fullName) {
    const size_t end = fullName.find("::");
    return end == std::string_view::npos ? std::string_view() : fullName.substr(0, end);
}

// The prefixes end in "::", so a whole outer namespace has to match: "Engine::Log" is lowered to
// "engine::log" and accepted, "EngineTools::Log" is not.
bool IsNonUserAssembly(std::string_view fullName) {
    return StartsWithAny(Strings::ToLower(fullName), NON_USER_PREFIXES);
}

bool Contains(std::span<const std::string_view> moduleNames, std::string_view item) {
    return std::ranges::find(moduleNames, item) != moduleNames.end();
}

Types Detail::FindCustomTypes() {
    return Select(Type::All(), [](const Type& type) { return !IsNonUserAssembly(type.FullName()) && IsPublic(type); });
}

Types GetAssignableTypes(const Type& type) {
    return Detail::FindCustomTypes(type);
}

// Starts from all types, not from the custom ones, so engine types are left out only through
// `excludedPrefixes`. Nothing here drops `targetType` itself, as GetDerivedTypes does.
Types GetAssignableSubtypes(const Type& targetType, bool onlyExportedTypes,
                            std::span<const std::string_view> excludedPrefixes) {
    const std::string_view target = ModuleOf(targetType);
    return Select(Type::All(), [&](const Type& type) {
        const bool isTemplate = type.FullName().ends_with('>');
        if (StartsWithAny(type.FullName(), excludedPrefixes) || !References(ModuleOf(type), target)) return false;
        return (!onlyExportedTypes || IsPublic(type)) && type.CanCreate() && !isTemplate && type.IsA(targetType);
    });
}

Types GetDerivedTypes(const Type& type) {
    return Select(Type::All(), [&](const Type& other) {
        return other != type && ModuleOf(other) == ModuleOf(type) && other.CanCreate() && other.IsA(type);
    });
}

Types TypesWithAttribute(std::string_view mark, bool inherit, bool includeNonPublic) {
    Types found;
    Detail::WalkTypes(Type::All(), {}, true, includeNonPublic, [&](const Type& type) {
        for (const Type* level = &type; level; level = inherit ? level->Base() : nullptr) {
            // Returning at the first marked level lists a type once, even when several of its
            // bases carry the mark.
            if (level->HasMark(mark)) return found.push_back(&type);
        }
    });
    return found;
}

const Type* GetCommonBaseType(std::span<const Type* const> types) {
    // The candidate only ever moves up: for B and C, both derived from A, it starts at B, fails
    // for C and climbs to A. It ends as null when the chains share no class.
    const Type* common = types.empty() ? nullptr : types.front();
    for (const Type* type : types) {
        if (!type) return nullptr;
        while (common && !type->IsA(*common)) common = common->Base();
    }
    return common;
}

const Type* GetMostSpecificType(std::span<const Type* const> types) {
    const Type* specific = nullptr;
    for (const Type* type : types) {
        if (!type) return nullptr;
        if (!specific || type->IsA(*specific)) specific = type;
        // Catches side branches: with A, then B and C both derived from A, B replaces A, but C is
        // neither above nor below B. Earlier types need no second look, as a replacement derives
        // from the one before it.
        if (!specific->IsA(*type)) return nullptr;
    }
    return specific;
}

}  // namespace ReflectionHelper
}  // namespace Utils
}  // namespace Core

inline namespace Utils {

Ref<Object> GenericTypeUtils::TryGetGenericMethodBundle(const Type& bundle) {
    // Neither the engine's nor the standard library's types implement the framework's bundles.
    static constexpr std::string_view EXCLUDED[] = {"Engine::", "std::"};
    // Passing false also admits implementations in anonymous or Detail namespaces.
    const auto types = ReflectionHelper::GetAssignableSubtypes(bundle, false, EXCLUDED);
    if (types.size() == 1) return types.front()->Create();
    if (types.empty()) {
        Debug::LogErrorFormat("No implementation of {} found!", bundle.Name());
    } else {
        Debug::LogErrorFormat("There are multiple implementations of {}, this is not allowed!", bundle.Name());
    }
    return nullptr;
}

}  // namespace Utils

}  // namespace Korrin
