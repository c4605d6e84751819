#include "Korrin/GameServices/BackendJson.h"

namespace Korrin::BackendJson {

std::string Text(const Json& object, std::string_view name) {
    const Json* member = object.Find(name);
    return member && member->IsString() ? member->AsString() : std::string();
}

int64_t Integer(const Json& object, std::string_view name) {
    const Json* member = object.Find(name);
    return member && member->IsInteger() ? member->AsInt64() : 0;
}

}  // namespace Korrin::BackendJson
