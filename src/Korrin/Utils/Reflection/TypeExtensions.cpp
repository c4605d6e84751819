/*
 * Shortens type names for display and finds described fields, their declaring class and their
 * place in an object. Fields are identified by the address of their description, not by name, so
 * callers must pass pointers taken from the descriptions themselves. TryGetValue and TrySetValue
 * in the header rely on FindAddress to check the type before they cast.
 */
#include "Korrin/Utils/Reflection/TypeExtensions.h"

#include "Engine/Format/Strings.h"

namespace Korrin {

inline namespace Core {
inline namespace Utils {
namespace TypeExtensions {

namespace {

/// An array is named by its element type and "[]", whatever its length and however many dimensions it has:
/// "A[3]" and "A[2][3]" are both "A[]", as one block of elements.
std::string Tighten(std::string_view name) {
    std::string tight = Strings::Replace(Strings::Replace(name, ", ", ","), " >", ">");
    // Each pass empties one pair of brackets, then removes those directly behind it: "A[2][3]"
    // becomes "A[][3]", then "A[]". The search goes on after that, so arrays among template
    // arguments are shortened too.
    for (size_t open = tight.find('['); open != std::string::npos; open = tight.find('[', open + 1)) {
        const size_t close = tight.find(']', open);
        if (close == std::string::npos) break;
        tight.erase(open + 1, close - open - 1);
        while (tight.compare(open + 2, 1, "[") == 0) {
            const size_t next = tight.find(']', open + 2);
            if (next == std::string::npos) break;
            tight.erase(open + 2, next - open - 1);
        }
    }
    return tight;
}

// A field without a codec counts as a property, one with a codec as a plain field. The Public and
// NonPublic flags are not consulted, and a base's field is listed even if a nearer one has the
// same name.
std::vector<const Field*> Members(const Type& type, bool properties, BindingFlags bindingFlags) {
    std::vector<const Field*> members;
    if (!HasFlag(bindingFlags, BindingFlags::Instance)) return members;
    for (const Type* level = &type; level; level = level->Base()) {
        for (const Field& field : level->Own().Fields) {
            if ((field.ValueCodec == nullptr) == properties) members.push_back(&field);
        }
        if (HasFlag(bindingFlags, BindingFlags::DeclaredOnly)) break;
    }
    return members;
}

}  // namespace

std::string GetFriendlyName(const Type& type) {
    return Tighten(type.Name());
}
std::string GetTypeName(const Object* obj) {
    return obj ? Tighten(obj->TypeName()) : "null";
}

std::vector<const Field*> GetFieldInfosIncludingBaseClasses(const Type& type, BindingFlags bindingFlags) {
    return Members(type, false, bindingFlags);
}
std::vector<const Field*> GetPropertyInfosIncludingBaseClasses(const Type& type, BindingFlags bindingFlags) {
    return Members(type, true, bindingFlags);
}

}  // namespace TypeExtensions

MemberInfo ReflectionExtensions::MemberOf(const Type& type, const Field& field) {
    for (const Type* level = &type; level; level = level->Base()) {
        for (const Field& candidate : level->Own().Fields) {
            if (&candidate == &field) return {level, field.Name, &field.Attributes};
        }
    }
    // Not found in the chain: the name and attributes are still usable, but there is no declaring
    // class.
    return {nullptr, field.Name, &field.Attributes};
}

void* ReflectionExtensions::FindAddress(const Field* field, const Object* target, const Codec& expected) {
    // Comparing codecs by address is what makes the callers' cast to T valid. A field without a
    // codec never passes.
    if (!field || !target || field->ValueCodec != &expected) return nullptr;
    const Instance instance = target->Reflect();
    if (!instance.Description) return nullptr;
    void* address = nullptr;
    // The walk supplies the owner that belongs to each field, which AddressIn needs. If the
    // target's description lacks the field, the address stays null.
    instance.Description->ForEachField(instance.Address, [&](const Field& candidate, void* owner) {
        if (&candidate == field) address = field->AddressIn(owner);
    });
    return address;
}

}  // namespace Utils
}  // namespace Core

}  // namespace Korrin
