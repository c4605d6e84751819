#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Scene/Component.h"

namespace Engine {

class AudioClip;
class AudioMixerGroup;
class AudioVoice;

/// Plays one clip at a time, whatever the time scale. Its position follows the engine's unscaled clock and not the
/// sound card's, so the game behaves the same with sound and without. Disabling it stops it.
class AudioSource : public Component {
    REFLECTED(AudioSource);

public:
    AudioSource();
    ~AudioSource() override;

    const Ref<AudioClip>& Clip() const { return _Clip; }
    /// Another clip stops the source.
    void SetClip(Ref<AudioClip> clip);
    const Ref<AudioMixerGroup>& MixerGroup() const { return _MixerGroup; }
    void SetMixerGroup(Ref<AudioMixerGroup> group) { _MixerGroup = std::move(group); }

    /// 0..1.
    float Volume() const { return _Volume; }
    void SetVolume(float volume);
    /// The speed of playback; 2 is an octave up.
    float Pitch() const { return _Pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _Loop; }
    void SetLoop(bool loop) { _Loop = loop; }
    bool IgnoreListenerPause() const { return _IgnoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore) { _IgnoreListenerPause = ignore; }

    /// From the beginning, or from where `SetTime` put a stopped source.
    void Play();
    void Stop();
    void Pause();
    /// Carries on after `Pause`; a stopped source stays stopped.
    void UnPause();
    /// False while paused, and once a clip that does not loop has ended.
    bool IsPlaying() const { return _state == State::Playing; }

    /// Seconds into the clip.
    float GetTime() const { return static_cast<float>(_time); }
    void SetTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnApplicationPause(bool paused) override;

private:
    enum class State { Stopped, Playing, Paused };

    void OnLateUpdate() override;
    void Advance();
    bool IsMoving() const;
    void UpdateVoice();

    Ref<AudioClip> _Clip;
    Ref<AudioMixerGroup> _MixerGroup;
    float _Volume = 1;
    float _Pitch = 1;
    bool _Loop = false;
    bool _IgnoreListenerPause = false;
    bool _PlayOnEnable = false;

    State _state = State::Stopped;
    double _time = 0;
    int64_t _startFrame = 0;
    bool _inBackground = false;
    std::unique_ptr<AudioVoice> _voice;  ///< Null while stopped, and when there is no output.
};

}  // namespace Engine
