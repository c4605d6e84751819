#include "Engine/Rendering/EffectSprite.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {

REFLECT(EffectSprite, Sprite) {
    FIELD(_Shape);
    FIELD(_Additive);
}

namespace {
EngineLocal<OrderedMap<std::pair<EffectShape, float>, Ref<EffectSprite>>> shared;
}

EffectSprite& EffectSprite::Of(EffectShape shape, float additive) {
    Ref<EffectSprite>& sprite = (*shared)[{shape, additive}];
    if (!sprite) {
        sprite = New<EffectSprite>();
        sprite->_Shape = shape;
        sprite->_Additive = additive;
    }
    return *sprite;
}

Bitmap EffectSprite::Paint() {
    DrawList list({});
    list.AddQuad({{}, Vectors::RIGHT, Vectors::UP}, Color::WHITE, {_Shape, _Additive});
    return list.Photograph(PIXELS, Matrix4(1));
}

}  // namespace Engine
