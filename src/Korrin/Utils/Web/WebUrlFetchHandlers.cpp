/*
 * Three loaders fetch a picture, a sound or a text and hand it to a callback. Each starts a
 * coroutine and drops the task it returns, so the outcome reaches the caller through the callbacks
 * alone. The coroutines share Download for the request and its limits, then turn the body into
 * their own kind of result. A failed step returns through onError, so onResult is not reached
 * after it.
 */
#include "Korrin/Utils/Web/WebUrlFetchHandlers.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Device/Http.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"

namespace Korrin::inline Utils::inline WebAssetFetch {

namespace {

constexpr double TIMEOUT_SECONDS = 30;
// 16 << 20 is 16 * 1,048,576 = 16,777,216 bytes.
constexpr size_t MAX_BYTES = 16 << 20;
constexpr int MAX_PICTURE_SIDE = 4096;

Task<HttpResponse> Download(std::string url, CancellationToken token = {}) {
    // Waiting a frame first keeps a callback from running before the Load function that started it
    // has returned, even if the request fails at once.
    co_await NextFrame(token);
    HttpRequest request{.Url = std::move(url), .TimeoutSeconds = TIMEOUT_SECONDS, .MaxResponseBytes = MAX_BYTES};
    co_return co_await Http::Send(std::move(request), token);
}

/// Sounds and texts are fetched by a routine of the root: one that is gone by the time the answer comes hears nothing.
CancellationToken RootRoutine() {
    const Weak<AGame> root = AGame::Instance();
    return root ? root->RoutineToken() : CancellationToken();
}

Task<> FetchSprite(std::string url, Action<Ref<Sprite>> onResult, Action<std::string> onError) {
    const HttpResponse response = co_await Download(std::move(url));
    if (!response.Succeeded()) co_return onError(EnumName(response.Result) + ": " + response.Error);
    Bitmap pixels;
    try {
        pixels = Bitmap::FromDownload(response.Body, MAX_PICTURE_SIDE);
    } catch (const Exception&) {
        co_return onError("Downloaded texture is null!");
    }
    // This stands outside the try block, so an exception thrown by the callback is not taken for a
    // bad picture and answered with onError as well.
    onResult(New<Sprite>(std::move(pixels)));
}

Task<> FetchAudioClip(std::string url, Action<Ref<AudioClip>> onResult, Action<std::string> onError) {
    const HttpResponse response = co_await Download(std::move(url), RootRoutine());
    if (!response.Succeeded()) co_return onError(response.Error);
    std::optional<Wave> wave = Wave::Decode(response.Body);
    if (!wave) co_return onError("Downloaded audio clip is null!");
    onResult(New<AudioClip>(std::move(*wave)));
}

Task<> FetchText(std::string url, Action<std::string> onResult, Action<std::string> onError) {
    const HttpResponse response = co_await Download(std::move(url), RootRoutine());
    if (!response.Succeeded()) co_return onError(response.Error);
    constexpr int NO_CONTENT = 204;
    // A 204 answer carries no body and counts as an error here; an empty body under another
    // successful status is passed on as empty text.
    if (response.StatusCode == NO_CONTENT) co_return onError("Downloaded file contents are null!");
    onResult(response.Body);
}

}  // namespace

void SpriteWebUrlFetchHandler::LoadSpriteFromURL(std::string url, Action<Ref<Sprite>> onResult,
                                                 Action<std::string> onError) {
    FetchSprite(std::move(url), onResult, onError);
}

void AudioClipWebUrlFetchHandler::LoadAudioClipFromURL(std::string url, AudioType, Action<Ref<AudioClip>> onResult,
                                                       Action<std::string> onError) {
    FetchAudioClip(std::move(url), onResult, onError);
}

void FileContentsWebUrlFetchHandler::LoadFileContentsFromURL(std::string url, Action<std::string> onResult,
                                                             Action<std::string> onError) {
    FetchText(std::move(url), onResult, onError);
}

}  // namespace Korrin::inline Utils::inline WebAssetFetch
