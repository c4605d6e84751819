/*
 * Reformats JSON text, splits and resolves type names of the form "Type, Module", and compares
 * JSON trees. To resolve a name, the delimiter search finds where the type ends, and only that
 * part goes to the binder or, without one, to the described types. Writing goes the other way: the
 * full name is made first and then cut down if the simple form is wanted. Reformatting and
 * resolving log a failure and return a fallback, whereas a bad range or format throws to the
 * caller.
 */
#include "Korrin/Utils/Json/JsonUtils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Json/JsonSerializer.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin::inline Utils {

namespace {
// An absolute limit, whatever the size of the numbers: 1.0 and 1.00005 count as equal, 1.0 and
// 1.0002 do not.
constexpr double REAL_TOLERANCE = 0.0001;

std::string Reformat(std::string_view json, bool indented) {
    try {
        return Json::Parse(json).Dump(indented);
    } catch (...) {
        Debug::LogException(std::current_exception());
        return std::string(json);
    }
}
/// The binder's name for the type, which may carry a module name and its details; without a binder, the described
/// name, which has none.
std::string GetFullyQualifiedTypeName(const Type& type, const IJsonTypeBinder* binder) {
    return binder ? binder->BindToName(type) : JsonSerializer::DefaultTypeName(type);
}

}  // namespace

std::string JsonUtils::PrettifyJsonString(std::string_view json) {
    return Reformat(json, true);
}

std::string JsonUtils::SimplifyJsonString(std::string_view json) {
    return Reformat(json, false);
}

// Angle brackets nest as square ones do: a template's name lists its arguments with commas, as in
// "OrderedMap<std::string, int>, Korrin", and none of those commas ends the type name.
size_t JsonUtils::GetAssemblyDelimiterIndex(std::string_view fullyQualifiedTypeName) {
    int depth = 0;
    for (size_t i = 0; i < fullyQualifiedTypeName.size(); ++i) {
        const char c = fullyQualifiedTypeName[i];
        if (c == '[' || c == '<') ++depth;
        if (c == ']' || c == '>') --depth;
        // In the example above, the comma at index 22 is met at depth 1 and passed over; the one
        // at index 28 is met at depth 0 and returned.
        if (c == ',' && depth == 0) return i;
    }
    return std::string_view::npos;
}

// Both views point into the argument's text, which must outlive them.
std::pair<std::string_view, std::optional<std::string_view>> JsonUtils::SplitFullyQualifiedTypeName(
    std::string_view fullyQualifiedTypeName) {
    const size_t delimiter = GetAssemblyDelimiterIndex(fullyQualifiedTypeName);
    const int size = static_cast<int>(fullyQualifiedTypeName.size());
    if (delimiter == std::string_view::npos) return {Trim(fullyQualifiedTypeName, 0, size), std::nullopt};
    const int at = static_cast<int>(delimiter);
    // A name that ends in its delimiter still has a module name, though an empty one: for "A,"
    // this range starts at 2 with length 0, which Trim accepts.
    return {Trim(fullyQualifiedTypeName, 0, at), Trim(fullyQualifiedTypeName, at + 1, size - at - 1)};
}

std::string_view JsonUtils::Trim(std::string_view text, int start, int length) {
    if (start < 0) throw std::out_of_range("start");
    if (length < 0 || std::cmp_greater(start + length, text.size())) throw std::out_of_range("length");
    return Strings::Trim(text.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

// The first comma of a name is kept with the module name after it, and the second starts the
// skipping. A square bracket clears both flags, so that each argument, and the rest after it,
// starts afresh: "List[[Item, Game, V=1]], Core, V=2" becomes "List[[Item, Game]], Core".
std::string JsonUtils::RemoveAssemblyDetails(std::string_view fullyQualifiedTypeName) {
    std::string kept;
    bool inAssemblyName = false, skipping = false;
    for (const char c : fullyQualifiedTypeName) {
        if (c == '[' || c == ']') {
            inAssemblyName = skipping = false;
            kept += c;
        } else if (c == ',') {
            if (inAssemblyName) {
                skipping = true;
            } else {
                inAssemblyName = true;
                kept += c;
            }
        } else if (!skipping) {
            kept += c;
        }
    }
    return kept;
}

const Type* JsonUtils::ResolveJsonTypeName(std::string_view name, const IJsonTypeBinder* binder) {
    // A binder that refuses the name fails as one that does not know it: logged as an exception, answered with null.
    try {
        const std::string_view typeName = SplitFullyQualifiedTypeName(name).first;
        const Type* type = binder ? binder->BindToType(typeName) : JsonSerializer::FindDefaultType(typeName);
        if (!type) throw JsonException("[JsonUtils] No type is called '{}'", typeName);
        return type;
    } catch (...) {
        Debug::LogException(std::current_exception());
        return nullptr;
    }
}

std::string JsonUtils::GetJsonTypeName(const Type& type, TypeNameAssemblyFormat assemblyFormat,
                                       const IJsonTypeBinder* binder) {
    switch (assemblyFormat) {
        case TypeNameAssemblyFormat::Full: return GetFullyQualifiedTypeName(type, binder);
        case TypeNameAssemblyFormat::Simple: return RemoveAssemblyDetails(GetFullyQualifiedTypeName(type, binder));
    }
    // Reached only by a value outside the enumeration, since both enumerators return above.
    throw std::out_of_range("assemblyFormat");
}

bool JsonComparer::DeepEquals(const Json& token1, const Json& token2) {
    // Kinds must match before values are looked at, so a Real never equals a value of another
    // kind, even where the numbers agree.
    if (token1.GetKind() != token2.GetKind()) return false;
    if (token1.IsArray()) return std::ranges::equal(token1.Items(), token2.Items(), DeepEquals);
    if (token1.GetKind() == Json::Kind::Real) return std::abs(token1.AsDouble() - token2.AsDouble()) < REAL_TOLERANCE;
    if (!token1.IsObject()) return token1 == token2;
    // With equal counts and unique names, finding each member of the first object in the second
    // also rules out extra members in the second.
    return token1.Members().size() == token2.Members().size() &&
           std::ranges::all_of(token1.Members(), [&](const auto& member) {
               const Json* other = token2.Find(member.Name);
               return other && DeepEquals(member.Value, *other);
           });
}

}  // namespace Korrin::inline Utils
