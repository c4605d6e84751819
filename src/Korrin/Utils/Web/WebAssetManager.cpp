/*
 * Keeps one sprite controller for each URL, so that all who ask for the same address share one
 * download and its result. The switcher passes a controller to its display without loading it; the
 * download starts when the sprite is first asked for. OnSpriteUpdated then tells listeners that it
 * ended, well or not.
 */
#include "Korrin/Utils/Web/WebAssetManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Web/WebUrlFetchHandlers.h"

namespace Korrin::inline Utils::inline WebAssetFetch {

REFLECT(WebAssetManager, ALoadableServiceManager<>) {}
REFLECT(DynamicSpriteVisualID, ABaseVisualID) {}
REFLECT(DynamicSpriteVisualPreset, AVisualPreset<DynamicSpriteVisualID, std::string>) {}
REFLECT(DynamicSpriteVisualSwitcher, AVisualSwitcher<DynamicSpriteVisualID>) {}

WebSpriteAssetController::WebSpriteAssetController(std::string url, bool loadInstantly) : _URL(std::move(url)) {
    if (loadInstantly) TryStartLoading();
}

void WebSpriteAssetController::TryStartLoading() {
    // Nothing here returns to the initial state, so a controller loads once at most and a failure
    // is not retried.
    if (_state != DynamicSpriteState::InitializedNotLoading) return;
    if (_URL.empty()) {
        Debug::LogWarning("Trying to download sprite with empty URL!");
        return OnResult(nullptr);
    }
    // Set before the request, so that a callback arriving during the call is not overwritten with
    // Loading.
    _state = DynamicSpriteState::Loading;
    SpriteWebUrlFetchHandler::LoadSpriteFromURL(_URL, {this, &WebSpriteAssetController::OnResult},
                                                {this, &WebSpriteAssetController::OnError});
}

Ref<Sprite> WebSpriteAssetController::TryGetCurrentSprite() const {
    // Asking is what starts the download, even through a const handle. The result is null until a
    // sprite has arrived.
    const_cast<WebSpriteAssetController*>(this)->TryStartLoading();
    return _cachedSprite;
}

void WebSpriteAssetController::OnResult(const Ref<Sprite>& sprite) {
    _cachedSprite = sprite;
    _state = sprite ? DynamicSpriteState::LoadedSuccesfully : DynamicSpriteState::FailedToLoad;
    // Dispatched last, so listeners that ask for the sprite get the new one.
    OnSpriteUpdated.Dispatch();
}

void WebSpriteAssetController::OnError(const std::string& error) {
    Debug::LogErrorFormat("Error while trying to fetch url {} - {}", _URL, error);
    OnResult(nullptr);
}

Ref<WebSpriteAssetController> WebAssetManager::GetWebSprite(const std::string& url, bool loadInstantly) {
    // Created without loading, so the controller is in the map before any callback can run.
    if (!_webSpriteControllers.contains(url)) _webSpriteControllers[url] = New<WebSpriteAssetController>(url, false);
    const Ref<WebSpriteAssetController> controller = _webSpriteControllers.at(url);
    if (loadInstantly) controller->TryStartLoading();
    return controller;
}

Ref<IVisualPreset<>> DynamicSpriteVisualID::CreatePreset() const {
    return New<DynamicSpriteVisualPreset>();
}

void DynamicSpriteVisualSwitcher::ApplyValue(Object& target, const std::any& value) {
    const auto* url = std::any_cast<std::string>(&value);
    auto* display = Cast<DynamicSpriteDisplay>(&target);
    const auto manager = AGame::TryGetService<WebAssetManager>();
    if (url && display && manager) display->SetDynamicSprite(manager->GetWebSprite(*url, false));
}

}  // namespace Korrin::inline Utils::inline WebAssetFetch
