/*
 * Keeps a playback position on the engine's unscaled clock and makes a voice follow it. Play
 * creates the voice at the current position, OnLateUpdate advances the position and then passes
 * level, pitch and movement on through UpdateVoice, and the end of a clip that does not loop leads
 * back to Stop. The voice may be null in any state, so state and position never depend on it.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine/Application/Application.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"

namespace Engine {

REFLECT(AudioSource, Component) {
    FIELD(_Clip);
    FIELD(_MixerGroup);
    FIELD(_Volume);
    FIELD(_Pitch);
    FIELD(_Loop);
    FIELD(_IgnoreListenerPause);
    FIELD(_PlayOnEnable);
}

namespace {

constexpr float MIN_PITCH = 0.01f;
constexpr float MAX_PITCH = 8;

}  // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(Ref<AudioClip> clip) {
    // Stop comes first because position and voice belong to the old clip; setting the same clip
    // again leaves it playing.
    if (clip != _Clip) Stop();
    _Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _Volume = Math::Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    _Pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
}

void AudioSource::Play() {
    // Only a source that is not stopped is rewound, so a position that SetTime gave a stopped one
    // survives.
    if (_state != State::Stopped) Stop();
    if (!_Clip || _Clip->Length() <= 0 || !IsActiveAndEnabled()) return;
    _state = State::Playing;
    _startFrame = Time::FrameCount();
    _voice = AudioVoice::Create(*_Clip, GetTime());
    UpdateVoice();
}

void AudioSource::Stop() {
    _state = State::Stopped;
    _time = 0;
    _voice.reset();
}

void AudioSource::Pause() {
    if (_state == State::Playing) _state = State::Paused;
    UpdateVoice();
}

void AudioSource::UnPause() {
    if (_state == State::Paused) _state = State::Playing;
    UpdateVoice();
}

void AudioSource::SetTime(float seconds) {
    _time = std::clamp(seconds, 0.0f, _Clip ? _Clip->Length() : 0);
    if (_state == State::Stopped) return;
    // A new voice starts at the new position. The state is kept, so a paused source gets a voice
    // that stays silent.
    _voice = AudioVoice::Create(*_Clip, GetTime());
    UpdateVoice();
}

void AudioSource::OnEnable() {
    // The field may hold a value that never went through SetPitch, and Advance needs a positive
    // one.
    SetPitch(_Pitch);
    _inBackground = Application::IsPaused();
    if (_PlayOnEnable) Play();
}

void AudioSource::OnApplicationPause(bool paused) {
    _inBackground = paused;
    UpdateVoice();
}

void AudioSource::OnLateUpdate() {
    // This frame's time had passed before a sound that began in it did.
    if (IsMoving() && Time::FrameCount() != _startFrame) Advance();
    UpdateVoice();
}

void AudioSource::Advance() {
    _time += Time::UnscaledDeltaTime() * _Pitch;
    if (_time < _Clip->Length()) return;
    if (_Loop) {
        // Keeps the overshoot: in a clip of 2 seconds, 2.03 becomes 0.03.
        _time = std::fmod(_time, _Clip->Length());
        return;
    }
    // Must precede Stop, which would destroy the voice and cut off its tail.
    if (_voice) AudioVoice::RingOut(std::move(_voice));
    Stop();
}

bool AudioSource::IsMoving() const {
    return IsPlaying() && !_inBackground && (_IgnoreListenerPause || !AudioListener::IsPaused());
}

void AudioSource::UpdateVoice() {
    if (!_voice) return;
    AudioLevel level = _MixerGroup ? _MixerGroup->Level() : AudioLevel();
    level.Gain *= _Volume * AudioListener::Volume();
    _voice->Update(level, _Pitch, _Loop, IsMoving());
}

}  // namespace Engine
