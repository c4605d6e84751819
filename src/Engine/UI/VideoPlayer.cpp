/*
 * Gets a video's bytes, decodes them picture by picture and draws the current one as a textured
 * quad. Play runs Open, which passes the bytes to Start; after that OnFrameUpdate moves _clock and
 * ShowDuePictures takes whatever is due, while Advance keeps the following picture waiting in
 * _next. PopulateMesh uploads the pixels when the mesh is built. Stop clears the playback, and
 * Fail ends in it.
 */
#include "Engine/UI/VideoPlayer.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/Http.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/Time/Time.h"
#include "Engine/Video/VideoClip.h"

namespace Engine {

REFLECT(VideoPlayer, Graphic) {
    FIELD(_Looping);
}

namespace {

constexpr size_t MAX_DOWNLOAD_BYTES = 16 << 20;
constexpr double DOWNLOAD_SECONDS = 60;
/// A player that falls further behind than this, after a long frame, skips ahead rather than racing to catch up.
constexpr double MAX_LAG_SECONDS = 0.5;
/// How long a video of one picture shows it in each pass.
constexpr double SINGLE_PICTURE_SECONDS = 1.0 / 30;

}  // namespace

void VideoPlayer::SetUrl(std::string url) {
    Stop();
    _url = std::move(url);
}

void VideoPlayer::Play() {
    Stop();
    _playing = true;
    WakeHook(FRAME_UPDATE);
    // Comes last: should Open fail before it ever waits, its Stop has to undo the two lines above.
    Open(_url, _attempt);
}

void VideoPlayer::Stop() {
    ++_attempt;
    _playing = false;
    _decoder.reset();
    _next.reset();
    _picture = {};
    SetVerticesDirty();
    SleepHook(FRAME_UPDATE);
}

// The address is taken by value, as the coroutine needs it across the wait while SetUrl may change
// _url.
Task<> VideoPlayer::Open(std::string url, int attempt) {
    std::string bytes;
    if (Device::IsWebAddress(url)) {
        HttpRequest request{.Url = url, .TimeoutSeconds = DOWNLOAD_SECONDS, .MaxResponseBytes = MAX_DOWNLOAD_BYTES};
        const HttpResponse response = co_await Http::Send(std::move(request), DestroyToken());
        // Checked before the response, since a late failure would otherwise stop a newer playback.
        if (attempt != _attempt) co_return;
        if (!response.Succeeded()) co_return Fail(response.Error);
        bytes = response.Body;
    } else if (const Ref<VideoClip> clip = url.empty() ? nullptr : Assets::TryLoad<VideoClip>(url)) {
        bytes = clip->Bytes();
    } else {
        co_return Fail("it is neither a web address nor a video of the content");
    }
    Start(std::move(bytes));
}

void VideoPlayer::Start(std::string bytes) {
    try {
        _decoder = std::make_unique<VideoDecoder>(std::move(bytes), VideoClip::MAX_SIDE);
        _next = _decoder->Next();
    } catch (const Exception& error) {
        return Fail(error.what());
    }
    if (!_next) return Fail("it has no pictures");
    _clock = 0;
    _lastSeconds = _step = 0;
    ShowDuePictures();
    StartedSignal.Dispatch();
}

void VideoPlayer::OnFrameUpdate() {
    if (!_decoder) return;
    _clock += Time::UnscaledDeltaTime();
    // Sets the clock back to the waiting picture: with one due at 2.0 and the clock at 3.1, it
    // continues from 2.0.
    if (_next && _clock - _next->Seconds > MAX_LAG_SECONDS) _clock = _next->Seconds;
    ShowDuePictures();
}

void VideoPlayer::ShowDuePictures() {
    if (!_next || _next->Seconds > _clock) return;
    try {
        // Several may be due after a long frame; each is decoded, but only the last stays to be
        // drawn.
        while (_next && _next->Seconds <= _clock) {
            _step = _next->Seconds - _lastSeconds;
            _lastSeconds = _next->Seconds;
            _picture = std::move(_next->Pixels);
            Advance();
        }
    } catch (const Exception& error) {
        Fail(error.what());
    }
    _pictureSent = false;
    SetVerticesDirty();
    // A video that does not loop keeps its last picture on show; only the updates stop.
    if (!_next) {
        _playing = false;
        SleepHook(FRAME_UPDATE);
    }
}

void VideoPlayer::Advance() {
    _next = _decoder->Next();
    if (_next || !_Looping) return;
    // The last picture keeps its share of time before the first comes back.
    const double step = _step > 0 ? _step : SINGLE_PICTURE_SECONDS;
    // With the last picture at 0.9, a step of 0.1 and the clock at 0.95, the clock becomes -0.05,
    // so a first picture at 0 is due 0.05 later.
    _clock -= _lastSeconds + step;
    _lastSeconds = -step;
    _decoder->Rewind();
    _next = _decoder->Next();
}

void VideoPlayer::Fail(const std::string& why) {
    Log::Warning("[VideoPlayer] The video '{}' cannot be played: {}", _url, why);
    Stop();
}

void VideoPlayer::PopulateMesh(UIMesh& mesh) {
    if (_picture.Bytes.empty()) return;
    // The texture is reused while the size fits; a new one has no pixels yet, so the picture must
    // be sent again.
    if (!_texture || _texture->Size() != _picture.Size) {
        _texture = New<Texture>(_picture.Size);
        _pictureSent = false;
    }
    // Uploads once per picture, so a rebuild for another reason costs no second write.
    if (!std::exchange(_pictureSent, true)) _texture->Write({0, 0}, _picture.Size, _picture.Bytes);
    UIVertex pattern;
    pattern.Tint = GetColor();
    mesh.Use(UIShading::Picture, _texture.Get());
    mesh.AddQuad(GetRect(), {0, 0, 1, 1}, pattern);
}

}  // namespace Engine
