#include "Korrin/Data/SmallValues.h"

#include <bit>
#include <cstdint>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"

namespace Korrin {

REFLECT(SpriteSheetDefinition, Asset) {
    FIELD(_Sprites);
}

REFLECT_STRUCT(Amount) {
    FIELD(Type);
    FIELD(AbsoluteValue);
    FIELD(RelativeValue);
}

REFLECT_STRUCT(AnimatorParameter) {
    type.Shorthand("Name").AfterLoad(&AnimatorParameter::HashName).AfterRead(&AnimatorParameter::HashName);
    FIELD(Name);
    FIELD(AnimatorHash);
}

AnimatorParameter::AnimatorParameter(std::string name) : Name(std::move(name)) {
    HashName();
}

void AnimatorParameter::HashName() {
    if (Name.empty()) return;
    // FNV-1a over the name's bytes.
    uint32_t hash = 2166136261u;
    for (const char c : Name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    AnimatorHash = std::bit_cast<int>(hash);
}

}  // namespace Korrin
