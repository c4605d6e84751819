#include "Korrin/Utils/Json/JsonUtils.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Json/JsonSerializer.h"

namespace Korrin {

namespace {
constexpr double REAL_TOLERANCE = 0.0001;

std::string Reformat(std::string_view json, bool indented) {
    std::string result(json);
    Guarded([&] { result = Json::Parse(json).Dump(indented); });
    return result;
}
}  // namespace

std::string JsonUtils::PrettifyJsonString(std::string_view json) {
    return Reformat(json, true);
}

std::string JsonUtils::SimplifyJsonString(std::string_view json) {
    return Reformat(json, false);
}

std::string_view JsonUtils::StripModuleName(std::string_view name) {
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '[' || name[i] == '<') ++depth;
        if (name[i] == ']' || name[i] == '>') --depth;
        if (name[i] == ',' && depth == 0) return Strings::Trim(name.substr(0, i));
    }
    return name;
}

const Type* JsonUtils::ResolveJsonTypeName(std::string_view name, const IJsonTypeBinder* binder) {
    const std::string_view typeName = StripModuleName(name);
    const Type* type = binder ? binder->BindToType(typeName) : JsonSerializer::FindDefaultType(typeName);
    if (!type) Log::Error("[JsonUtils] No type is called '{}'", typeName);
    return type;
}

std::string JsonUtils::GetJsonTypeName(const Type& type, const IJsonTypeBinder* binder) {
    return binder ? binder->BindToName(type) : JsonSerializer::DefaultTypeName(type);
}

bool JsonComparer::DeepEquals(const Json& a, const Json& b) {
    if (a.GetKind() != b.GetKind()) return false;
    if (a.IsArray()) return std::ranges::equal(a.Items(), b.Items(), DeepEquals);
    if (a.GetKind() == Json::Kind::Real) return std::abs(a.AsDouble() - b.AsDouble()) < REAL_TOLERANCE;
    if (!a.IsObject()) return a == b;
    return a.Members().size() == b.Members().size() && std::ranges::all_of(a.Members(), [&](const auto& member) {
               const Json* other = b.Find(member.Name);
               return other && DeepEquals(member.Value, *other);
           });
}

}  // namespace Korrin
