/*
 * Takes a blurred capture at once but hands it over later, through a promise. The service captures
 * when asked, lists the promise and fulfils it after the update; the controller listens to that
 * promise and puts the picture in its raw image.
 */
#include "Korrin/View/Windows/Blur/RenderPipelineBlur.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/Image.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(RenderPipelineBlurScreenShotService, AServiceManager) {
    FIELD(TurnOffBlurredBackgrounds);
    FIELD(TargetRT);
}

REFLECT(RenderPipelineWindowBlurController, AWindowBlurredBackground) {}

Ref<WindowBlurPromise> RenderPipelineBlurScreenShotService::WhenBlurRTReady() {
    if (TurnOffBlurredBackgrounds) return nullptr;
    // Counted before the new promise is added, so the warning first comes with a fifth request
    // while four are waiting.
    if (_blurPromises.size() > 3) {
        Debug::LogWarning(
            "[WindowManager] WindowBlurPromises list has more than 3 entries. Is Blur renderer setup correctly?");
    }
    const auto promise = _blurPromises.emplace_back(New<WindowBlurPromise>());
    Deliver(promise, CachedRenderTextures::CreateBackground(_blurMaterial.Get(), {}));
    return promise;
}

Task<> RenderPipelineBlurScreenShotService::Deliver(Ref<WindowBlurPromise> promise, Ref<RenderTexture> picture) {
    // The wait gives the caller time to attach its listener to the returned promise.
    co_await AfterUpdate(DestroyToken());
    std::erase(_blurPromises, promise);
    promise->Dispatch(picture);
}

void RenderPipelineWindowBlurController::CreateBackground() {
    const auto service = AGame::TryGetService<RenderPipelineBlurScreenShotService>();
    if (service) _awaited = service->WhenBlurRTReady();
    if (_awaited) _awaited->Then(this, &RenderPipelineWindowBlurController::Show);
}

void RenderPipelineWindowBlurController::Show(const Ref<RenderTexture>& picture) {
    GetImage().SetTexture(picture);
}

void RenderPipelineWindowBlurController::ReleaseBackground() {
    // A picture still on its way must not fill the image after the release.
    if (_awaited) _awaited->RemoveListener(this, &RenderPipelineWindowBlurController::Show);
    ReleaseShownTexture();
}

}  // namespace Korrin
