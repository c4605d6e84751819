/*
 * Turns an on/off state into the look of images and texts. The single-graphic toggles find the
 * graphic on their own object, set its visibility first, and give it a sprite or colour only if it
 * ends up enabled. A ToggleList does the same for many objects through its records, then hands its
 * state to further toggles.
 */
#include "Korrin/StateControls/GraphicToggles.h"

#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"
#include "Korrin/Utils/VisualPresets/VisualPresets.h"

namespace Korrin {

REFLECT(AGraphicToggle, AToggleableBehaviour) {
    FIELD(VisibleOnState);
    FIELD(VisibleOffState);
    FIELD(ChangeColor);
}

REFLECT(ToggleImage, AGraphicToggle) {
    FIELD(ChangeSprite);
    FIELD(OnSprite);
    FIELD(OffSprite);
    FIELD(OnStateColor);
    FIELD(OffStateColor);
}

REFLECT(ToggleImageStyle, AGraphicToggle) {
    FIELD(ChangeSprite);
    FIELD(OnSprite);
    FIELD(OffSprite);
    FIELD(OnColor);
    FIELD(OffColor);
}

REFLECT(ToggleText, AGraphicToggle) {
    FIELD(OnStateColor);
    FIELD(OffStateColor);
}

REFLECT(ToggleTextStyle, AGraphicToggle) {
    FIELD(OnColor);
    FIELD(OffColor);
}

REFLECT_STRUCT(Togglable) {
    FIELD(_target).Alias("Target");
    FIELD(_targetImage);
    FIELD(_targetText);
    FIELD(ChangeVisibility);
    FIELD(OnStateSet);
    FIELD(OffStateSet);
    FIELD(ChangeSprite);
    FIELD(OnSprite);
    FIELD(OffSprite);
    FIELD(ChangeColor);
    FIELD(OnColor);
    FIELD(OffColor);
    FIELD(_state);
}

REFLECT(ToggleList, AToggleableBehaviour) {
    FIELD(ToggleID);
    FIELD(Toggles);
    FIELD(ToggleableBehaviours);
}

namespace {

// A missing image or style leaves the current sprite as it is, so content may fill in only one of
// the two states.
void ApplyStyle(Image* image, const Ref<SpriteStylePreset>& style) {
    if (image && style) image->SetSprite(style->Sprite);
}

void ApplyStyle(Graphic* graphic, const Ref<ColorStylePreset>& style) {
    if (graphic && style) graphic->SetColor(style->Color);
}

}  // namespace

// With VisibleOffState false, switching off disables the graphic and answers false, so the callers
// leave its sprite and colour alone until a state shows it again.
bool AGraphicToggle::Show(Graphic* graphic) const {
    if (!graphic) return false;
    graphic->SetEnabled(State() ? VisibleOnState : VisibleOffState);
    return graphic->Enabled();
}

void ToggleImage::UpdateState(bool) {
    Image* image = Cached(_image);
    if (!Show(image)) return;
    if (ChangeSprite) image->SetSprite(State() ? OnSprite : OffSprite);
    if (ChangeColor) image->SetColor(State() ? OnStateColor : OffStateColor);
}

void ToggleImageStyle::UpdateState(bool) {
    Image* image = Cached(_image);
    if (!Show(image)) return;
    if (ChangeSprite) ApplyStyle(image, State() ? OnSprite : OffSprite);
    if (ChangeColor) ApplyStyle(image, State() ? OnColor : OffColor);
}

void ToggleText::UpdateState(bool) {
    Text* text = Cached(_text);
    if (Show(text) && ChangeColor) text->SetColor(State() ? OnStateColor : OffStateColor);
}

void ToggleTextStyle::UpdateState(bool) {
    Text* text = Cached(_text);
    if (Show(text) && ChangeColor) ApplyStyle(text, State() ? OnColor : OffColor);
}

// Both references are replaced together with the target; otherwise SetState would go on styling
// the image and text of the previous object.
void Togglable::SetTarget(SceneObject* target) {
    _target = target;
    _targetImage = target ? target->GetComponent<Image>() : nullptr;
    _targetText = target ? target->GetComponent<Text>() : nullptr;
}

void Togglable::SetState(bool state, bool) {
    _state = state;
    // A reference that is set wins over the target's own component. One found through the target
    // is not stored, so it is looked up again on each call.
    Image* image = _targetImage ? _targetImage.Get() : _target ? _target->GetComponent<Image>() : nullptr;
    Text* text = _targetText ? _targetText.Get() : _target ? _target->GetComponent<Text>() : nullptr;
    // With OffStateSet at Deactivate, setting false deactivates the target and returns here,
    // before any styling. Ignore answers true, so styling goes on.
    if (ChangeVisibility && !ApplyVisibility(image, text)) return;
    if (ChangeSprite) ApplyStyle(image, state ? OnSprite : OffSprite);
    if (!ChangeColor) return;
    // Image and text share one colour style per state; whichever of them is missing is skipped.
    ApplyStyle(image, state ? OnColor : OffColor);
    ApplyStyle(text, state ? OnColor : OffColor);
}

bool Togglable::ApplyVisibility(Image* image, Text* text) const {
    const VisibilityChange change = _state ? OnStateSet : OffStateSet;
    const bool shows = change == VisibilityChange::Activate || change == VisibilityChange::Enable;
    switch (change) {
        case VisibilityChange::Ignore: return true;
        case VisibilityChange::Activate:
        case VisibilityChange::Deactivate:
            if (_target) _target->SetActive(shows);
            return shows;
        case VisibilityChange::Enable:
        case VisibilityChange::Disable:
            if (image) image->SetEnabled(shows);
            if (text) text->SetEnabled(shows);
            return shows;
    }
    // Each enumerator returns above, so only a number outside the enum gets here.
    throw std::out_of_range("VisibilityChange");
}

// Records are set before the other toggles, so a toggle that touches the same object has the last
// word. A list must not lead back to itself through these toggles, since each one passes the state
// on at once.
void ToggleList::UpdateState(bool) {
    for (Togglable& record : Toggles) record.SetState(State());
    for (const Weak<AToggleableBehaviour>& toggle : ToggleableBehaviours) {
        if (toggle) toggle->SetState(State());
    }
}

}  // namespace Korrin
