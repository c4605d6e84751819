#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Core/Services/AService.h"

namespace Engine {
class AudioMixerSnapshot;
}

namespace Entities {

/// How long time takes to come to a stop and to get going again, in real seconds at normal speed.
class TimeScaleConfig final : public EnhancedDataAsset {
    REFLECTED(TimeScaleConfig);

public:
    /// Seconds of a gradual stop.
    float TimeStopTweenDuration() const { return _TimeStopTweenDuration; }
    /// Seconds of a gradual resumption.
    float TimeResumeTweenDuration() const { return _TimeResumeTweenDuration; }

private:
    float _TimeStopTweenDuration = 1;
    float _TimeResumeTweenDuration = 0.3f;
};

/// Owns the engine's time scale: the product of the chosen game speed, a gradual stop, and pause.
class TimeScaleManager final : public AService<TimeScaleManager> {
    REFLECTED(TimeScaleManager);

public:
    float CurrentTimeScaleByTimestop() const { return _byTimestop; }
    float CurrentTimeScaleBySpeedup() const { return _bySpeedup; }
    float CurrentTimeScaleByPause() const { return IsPaused() ? 0 : 1; }
    void SetCurrentTimeScaleByTimestop(float factor);
    void SetCurrentTimeScaleBySpeedup(float factor);

    bool IsPaused() const { return _pauseSemaphore > 0; }
    bool IsTimeRunning() const { return !IsPaused() && _byTimestop > 0; }
    /// Requests nest: time runs again when each has been withdrawn.
    void TogglePause(bool paused);

    // Each of these takes over from a stop or a resumption that is under way, whose task then ends.
    Task<> StopTimeGradually(CancellationToken token = {});
    Task<> ResumeTimeGradually(CancellationToken token = {});
    void ResumeTimeImmediately();

    void UpdateGlobalTimeScale() const;

protected:
    void OnFirstFrame() override { UpdateGlobalTimeScale(); }
    void OnDestroy() override;

private:
    Task<> TweenTimeScale(float toValue, float duration, Ref<AudioMixerSnapshot> snapshot, std::string sound,
                          CancellationToken token);

    Ref<TimeScaleConfig> _Config;
    std::string _TimeStopSound = "SFX_TimeStop";
    std::string _TimeResumeSound = "SFX_TimeResume";
    Ref<AudioMixerSnapshot> _DefaultAudioMixerSnapshot;
    Ref<AudioMixerSnapshot> _TimeStoppedAudioMixerSnapshot;

    float _byTimestop = 1;
    float _bySpeedup = 1;
    int _pauseSemaphore = 0;
    int _latestChange = 0;
};

}  // namespace Entities
