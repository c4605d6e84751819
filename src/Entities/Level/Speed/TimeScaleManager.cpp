/*
 * Combines the separate influences on game time into the engine's one time scale. Time stop,
 * speedup and pause each keep their own factor, and every change multiplies them anew, so none has
 * to know or restore the others' values. Gradual stops and resumes are coroutines that move the
 * time stop factor frame by frame; a shared change number lets the latest one end those before it.
 */
#include "Entities/Level/Speed/TimeScaleManager.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Korrin/Audio/ISoundManager.h"

namespace Entities {

REFLECT(TimeScaleConfig, EnhancedDataAsset) {
    FIELD(_TimeStopTweenDuration).Json("TimeStopDuration");
    FIELD(_TimeResumeTweenDuration).Json("TimeResumeDuration");
}

REFLECT(TimeScaleManager, AService) {
    FIELD(_Config).Required();
    FIELD(_TimeStopSound);
    FIELD(_TimeResumeSound);
    FIELD(_DefaultAudioMixerSnapshot);
    FIELD(_TimeStoppedAudioMixerSnapshot);
}

void TimeScaleManager::SetCurrentTimeScaleByTimestop(float factor) {
    _byTimestop = factor;
    UpdateGlobalTimeScale();
}

void TimeScaleManager::SetCurrentTimeScaleBySpeedup(float factor) {
    _bySpeedup = factor;
    UpdateGlobalTimeScale();
}

void TimeScaleManager::TogglePause(bool paused) {
    // A release without a pause is refused, which keeps the count from falling below zero.
    if (!paused && !IsPaused()) {
        return Log::Error("[{}] TogglePause(false) called before TogglePause(true)! Please fix.", TypeName());
    }
    // Pauses are counted, so two callers that paused must both release before time runs on.
    _pauseSemaphore += paused ? 1 : -1;
    UpdateGlobalTimeScale();
}

Task<> TimeScaleManager::StopTimeGradually(CancellationToken token) {
    return TweenTimeScale(0, _Config->TimeStopTweenDuration(), _TimeStoppedAudioMixerSnapshot, _TimeStopSound, token);
}

Task<> TimeScaleManager::ResumeTimeGradually(CancellationToken token) {
    return TweenTimeScale(1, _Config->TimeResumeTweenDuration(), _DefaultAudioMixerSnapshot, _TimeResumeSound, token);
}

void TimeScaleManager::ResumeTimeImmediately() {
    // Even a stop that has not yet moved the factor from 1 ends here.
    ++_latestChange;
    if (_byTimestop == 1) return;
    if (_DefaultAudioMixerSnapshot) _DefaultAudioMixerSnapshot->TransitionTo(0);
    SetCurrentTimeScaleByTimestop(1);
}

void TimeScaleManager::UpdateGlobalTimeScale() const {
    Time::SetTimeScale(_byTimestop * _bySpeedup * CurrentTimeScaleByPause());
}

void TimeScaleManager::OnDestroy() {
    // The engine's scale outlives this service, so it is set back to normal.
    Time::SetTimeScale(1);
    AService::OnDestroy();
}

Task<> TimeScaleManager::TweenTimeScale(float toValue, float duration, Ref<AudioMixerSnapshot> snapshot,
                                        std::string sound, CancellationToken token) {
    if (token.IsCanceled()) co_return;
    // Taken even if the factor is already at its target, so that an opposite change still waiting
    // to move it ends. A token canceled beforehand takes no number and disturbs nothing.
    const int change = ++_latestChange;
    if (_byTimestop == toValue) co_return;
    if (snapshot) snapshot->TransitionTo(duration);
    Sounds::Play(sound);

    const float from = _byTimestop;
    // Unscaled time is needed, since scaled time would stall as the factor nears 0. The speedup
    // shortens the change: 0.5 seconds at speed 2 take 0.25 real ones. A duration of 0 skips the
    // loop.
    for (float t = 0; t <= 1 && duration > 0; t += _bySpeedup * Time::UnscaledDeltaTime() / duration) {
        SetCurrentTimeScaleByTimestop(Math::SmoothStep(from, toValue, t));
        co_await NextFrame(token);
        // Checked after each wait, before the factor is touched again, so an overtaken change
        // cannot overwrite the newer one.
        if (change != _latestChange || IsDestroyed()) co_return;
    }
    // The steps rarely land on exactly 1, so the target itself is set last.
    SetCurrentTimeScaleByTimestop(toValue);
}

}  // namespace Entities
