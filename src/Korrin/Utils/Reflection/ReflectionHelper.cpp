#include "Korrin/Utils/Reflection/ReflectionHelper.h"

#include <algorithm>
#include <iterator>

#include "Engine/Core/Log.h"

namespace Korrin {

namespace ReflectionHelper {

namespace {

constexpr std::string_view NON_USER_PREFIXES[] = {"Engine::", "std::", "glm::", "fmt::"};

bool StartsWithAny(std::string_view name, std::span<const std::string_view> prefixes) {
    return std::ranges::any_of(prefixes, [name](std::string_view prefix) { return name.starts_with(prefix); });
}

Types Select(std::span<const Type* const> types, const std::function<bool(const Type&)>& accepts) {
    Types selected;
    std::ranges::copy_if(types, std::back_inserter(selected), [&](const Type* type) { return accepts(*type); });
    return selected;
}

}  // namespace

bool IsNonUserAssembly(std::string_view fullName) {
    return StartsWithAny(fullName, NON_USER_PREFIXES);
}

Types CustomTypes() {
    return Select(Type::All(), [](const Type& type) { return !IsNonUserAssembly(type.FullName()); });
}

Types GetAssignableTypes(const Type& type) {
    return Select(CustomTypes(), [&](const Type& candidate) { return candidate.IsA(type); });
}

Types GetAssignableSubtypes(const Type& targetType, std::span<const std::string_view> excludedPrefixes) {
    return Select(Type::All(), [&](const Type& type) {
        const bool isTemplate = type.FullName().ends_with('>');
        return type.CanCreate() && !isTemplate && !StartsWithAny(type.FullName(), excludedPrefixes) &&
               type.IsA(targetType);
    });
}

Types GetDerivedTypes(const Type& type) {
    return Select(Type::All(),
                  [&](const Type& other) { return other != type && other.CanCreate() && other.IsA(type); });
}

Types TypesWithAttribute(std::string_view mark, bool inherit) {
    return Select(CustomTypes(), [&](const Type& type) {
        for (const Type* level = &type; level; level = inherit ? level->Base() : nullptr) {
            if (level->HasMark(mark)) return true;
        }
        return false;
    });
}

const Type* GetCommonBaseType(std::span<const Type* const> types) {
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
        if (!specific->IsA(*type)) return nullptr;
    }
    return specific;
}

}  // namespace ReflectionHelper

Ref<Object> GenericTypeUtils::TryGetGenericMethodBundle(const Type& bundle) {
    const auto types = ReflectionHelper::GetAssignableSubtypes(bundle, ReflectionHelper::NON_USER_PREFIXES);
    if (types.size() == 1) return types.front()->Create();
    if (types.empty()) {
        Log::Error("No implementation of {} found!", bundle.Name());
    } else {
        Log::Error("There are multiple implementations of {}, this is not allowed!", bundle.Name());
    }
    return nullptr;
}

}  // namespace Korrin
