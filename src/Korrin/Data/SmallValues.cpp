#include "Korrin/Data/SmallValues.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"

namespace Korrin {

REFLECT(SpriteSheetDefinition, Asset) {
    FIELD(Sprites);
}

REFLECT_STRUCT(Amount) {
    FIELD(Type);
    FIELD(AbsoluteValue);
    FIELD(RelativeValue);
}

}  // namespace Korrin
