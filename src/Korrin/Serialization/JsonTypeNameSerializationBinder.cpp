/*
 * Translates between types and the names in "$type", with registered names going before the
 * default ones in both directions.
 */
#include "Korrin/Serialization/JsonTypeNameSerializationBinder.h"

#include "Korrin/Data/UDateTime.h"
#include "Korrin/Utils/Json/JsonUtils.h"

namespace Korrin {

JsonTypeNameSerializationBinder::JsonTypeNameSerializationBinder() {
    RegisterType(TypeOf<UDateTime>(), "UDateTime");
}

std::string JsonTypeNameSerializationBinder::BindToName(const Type& type) const {
    const std::string* name = _typeToName.Find(&type);
    return name ? *name : JsonSerializer::DefaultTypeName(type);
}

const Type* JsonTypeNameSerializationBinder::BindToType(std::string_view name) const {
    const std::string typeName(JsonUtils::SplitFullyQualifiedTypeName(name).first);
    // A name registered both as current and as former means the current type. Default names come
    // last, so a registered name can hide one.
    if (const Type* type = _nameToType.GetOr(typeName)) return type;
    if (const Type* type = _formerNameToType.GetOr(typeName)) return type;
    return JsonSerializer::FindDefaultType(typeName);
}

// Registering a type again changes the name that is written, while the earlier name can still be
// read.
void JsonTypeNameSerializationBinder::RegisterType(const Type& type, const std::string& name) {
    _typeToName[&type] = name;
    BindNameToTypeOnly(name, type);
}

}  // namespace Korrin
