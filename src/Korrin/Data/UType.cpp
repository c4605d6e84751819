/*
 * Turns a class reference into stored text and back, keeping the text apart from the resolved
 * class so that a name that finds no class is still written out unchanged.
 */
#include "Korrin/Data/UType.h"

#include "Engine/Json/Json.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Extensions/StringExtensions.h"

namespace Korrin {

std::string UType::GetClassRef(const Type* type) {
    return type ? std::string(type->FullName()) : "";
}

std::string UType::ToString() const {
    const std::string fullName = GetClassRef(_type);
    // Goes by the resolved class, so a reference whose text found none also shows as "(None)".
    return fullName.empty() ? "(None)" : fullName;
}

UType UType::FromJson(const Json& node) {
    UType reference;
    if (!node.IsNull()) reference._ClassRef = node.AsString();
    // Null or empty text means no class, and returns before the lookup so that no warning is
    // logged.
    if (reference._ClassRef.empty()) return reference;
    reference._type = Type::Find(reference._ClassRef);
    if (!reference._type) {
        Debug::LogWarningFormat("'{}' was referenced but class type was not found.",
                                StringExtensions::Nicify(reference._ClassRef));
    }
    return reference;
}

Json UType::ToJson() const {
    return _ClassRef;
}

}  // namespace Korrin
