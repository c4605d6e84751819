/*
 * Feeds a UI image from a sprite controller whose answer may change later. The display subscribes
 * to its controller in OnShow and unsubscribes in OnHide. The update signal carries no data, so
 * the display pulls the state and the sprite from the controller each time.
 */
#include "Korrin/DynamicSprites/DynamicSprites.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/UI/Image.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {
inline namespace DynamicSprites {

REFLECT(DynamicSpriteDisplay, AViewBehaviour) {
    FIELD(_Image).Required();
    FIELD(_LoadingToggle).Required();
    FIELD(_FallbackSprite);
}

namespace {

DynamicSpriteState StateOf(const Ref<Sprite>& sprite) {
    return sprite ? DynamicSpriteState::LoadedSuccesfully : DynamicSpriteState::FailedToLoad;
}

}  // namespace

DynamicSpriteState ClassicDynamicSpriteAssetController::State() const {
    return StateOf(_Sprite);
}

PromiseDynamicSpriteAsset::PromiseDynamicSpriteAsset(Promise<Ref<Sprite>>& promise) {
    // Set before subscribing, so that an OnResolved running inside Then would not be overwritten
    // with Loading.
    _state = DynamicSpriteState::Loading;
    promise.Then(this, &PromiseDynamicSpriteAsset::OnResolved);
}

void PromiseDynamicSpriteAsset::OnResolved(const Ref<Sprite>& sprite) {
    // Sprite and state must both be stored before the dispatch, because UpdateSprite reads them
    // back during it.
    _sprite = sprite;
    _state = StateOf(sprite);
    OnSpriteUpdated.Dispatch();
}

inline namespace UI {

void DynamicSpriteDisplay::SetDynamicSprite(Ref<IDynamicSpriteAssetController> asset) {
    // Must run before the assignment, while the field still names the old controller; otherwise
    // the listener would stay on that one.
    OnHide();
    _currentSpriteAssetController = std::move(asset);
    if (IsVisible()) OnShow();
}

void DynamicSpriteDisplay::OnShow() {
    if (!_currentSpriteAssetController) return;
    _currentSpriteAssetController->OnSpriteUpdated.AddListener(this, &DynamicSpriteDisplay::UpdateSprite);
    // Draws at once, since a controller that already has its sprite may not signal again.
    UpdateSprite();
}

void DynamicSpriteDisplay::OnHide() {
    if (_currentSpriteAssetController)
        _currentSpriteAssetController->OnSpriteUpdated.RemoveListener(this, &DynamicSpriteDisplay::UpdateSprite);
}

void DynamicSpriteDisplay::UpdateSprite() {
    const DynamicSpriteState state = _currentSpriteAssetController->State();
    _LoadingToggle->SetState(state == DynamicSpriteState::InitializedNotLoading ||
                             state == DynamicSpriteState::Loading);
    const Ref<Sprite> sprite = _currentSpriteAssetController->TryGetCurrentSprite();
    _Image->SetSprite(sprite ? sprite : _FallbackSprite);
}

}  // namespace UI
}  // namespace DynamicSprites
}  // namespace Korrin
