/*
 * Fills in one hint's text, colour and icon, then plays its animation. SetUp has to come before
 * Play, and the caller may measure the hint in between.
 */
#include "Entities/View/Messages/HintMessage.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Layout.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT(HintMessage, Component) {
    FIELD(_Text).Required();
    FIELD(_Icon).Required();
    FIELD(_Animation).Required();
}

void HintMessage::SetUp(std::string text, Color color, Ref<Sprite> icon) {
    _Text->SetText(std::move(text));
    _Text->SetTint(color);
    // Without an icon its whole object goes off, so that no empty image is drawn.
    _Icon->Owner().SetActive(static_cast<bool>(icon));
    _Icon->SetSprite(std::move(icon));
    Layout::Rebuild(Owner());
}

Task<> HintMessage::Play() {
    return _Animation->PlayAsync();
}

}  // namespace Entities
