/*
 * Wraps an engine AudioSource with a playback state, volume fades and a watch for the end of the
 * clip. Play starts the watch, which checks after each update and sets the state to Stopped once
 * the clip is over. One fade is tracked at a time, and _afterFade holds the action due when it
 * completes or is cut off.
 */
#include "Korrin/Audio/EnhancedAudioSource.h"

#include <limits>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Tweens/Tweens.h"

namespace Korrin {

REFLECT(EnhancedAudioSource, Component) {}

namespace {

constexpr float END_OFFSET = 0.01f;

}  // namespace

AudioSource& EnhancedAudioSource::Source() {
    if (!_source) _source = &Owner().AddComponent<AudioSource>();
    return *_source;
}

void EnhancedAudioSource::Play() {
    _playbackState = Korrin::PlaybackState::Playing;
    Source().Play();
    WatchClip(_cancellationTokenSource.Restart(DestroyToken()));
}

// The watch is not cancelled here: it sees Stopped at its next check and ends by itself.
void EnhancedAudioSource::Stop() {
    _playbackState = Korrin::PlaybackState::Stopped;
    Source().Stop();
}

void EnhancedAudioSource::Pause() {
    _playbackState = Korrin::PlaybackState::Paused;
    Source().Pause();
}

void EnhancedAudioSource::Resume() {
    _playbackState = Korrin::PlaybackState::Playing;
    // No new watch is needed, because Paused keeps the one from Play waiting.
    Source().UnPause();
}

float EnhancedAudioSource::ClipLength() {
    return Source().Clip() ? Source().Clip()->Length() : 0;
}

float EnhancedAudioSource::Progress() {
    // The tiny addend keeps a missing clip from dividing 0 by 0: at time 0 the result is 0. Next
    // to a real length it vanishes.
    return Source().GetTime() / (ClipLength() + std::numeric_limits<float>::denorm_min());
}

void EnhancedAudioSource::Seek(float progress) {
    SeekTime(Math::Clamp01(progress) * ClipLength());
}

void EnhancedAudioSource::SeekTime(float seconds) {
    Source().SetTime(seconds);
}

Task<> EnhancedAudioSource::WaitForEndOfClip(float endOffset, CancellationToken cancellation) {
    do {
        co_await AfterUpdate(cancellation);
    } while (!IsClipOver(endOffset));
}

bool EnhancedAudioSource::IsClipOver(float endOffset) const {
    if (!_source || !_source->Clip()) return true;
    if (_playbackState == Korrin::PlaybackState::Paused) return false;
    if (!_source->IsPlaying() || _playbackState == Korrin::PlaybackState::Stopped) return true;
    // A looping source does not end by time. Without a loop, a clip of 3 seconds with an offset of
    // 0.01 is over from 2.99 on.
    return !_source->Loop() && _source->GetTime() >= _source->Clip()->Length() - endOffset;
}

Task<> EnhancedAudioSource::WatchClip(CancellationToken token) {
    co_await WaitForEndOfClip(END_OFFSET, token);
    // Also when the engine source has gone: nothing plays, so the effect player's pool may take this one again.
    const bool wasPausing =
        std::exchange(_playbackState, Korrin::PlaybackState::Stopped) == Korrin::PlaybackState::Pausing;
    if (!wasPausing) co_return;
    // A fade that ended in a pause would hold the finished source for ever.
    DropFade();
    Stop();
}

void EnhancedAudioSource::StartFade(const Fade& fade, Action<> then) {
    // Cutting off runs the earlier fade's action, which may itself start a fade; the DropFade that
    // follows removes that one too.
    CutOffFade();
    DropFade();
    _afterFade = std::move(then);
    _fade = &Tweens::Property(Source(), &AudioSource::Volume, &AudioSource::SetVolume, fade.Volume, fade.Duration)
                 .SetEase(fade.Curve)
                 .SetUnscaled(fade.Unscaled)
                 .OnComplete(this, &EnhancedAudioSource::CutOffFade);
}

void EnhancedAudioSource::CutOffFade() {
    // Copied because DropFade clears _afterFade. The action runs last, so a fade that it starts is
    // not killed here.
    const Action<> then = _afterFade;
    DropFade();
    then();
}

void EnhancedAudioSource::DropFade() {
    _afterFade = nullptr;
    if (const Weak<Tween> fade = std::exchange(_fade, nullptr)) fade->Kill();
}

}  // namespace Korrin
