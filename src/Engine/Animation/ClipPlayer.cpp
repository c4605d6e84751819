#include "Engine/Animation/ClipPlayer.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(ClipPlayer, AAnimationPlayer) {
    FIELD(_Clip);
    FIELD(_PlayOnEnable);
    FIELD(_Clips);
    FIELD(Wrap);
}

void ClipPlayer::Play() {
    if (_Clip) Begin(_Clip, _Clip->AssetName(), 0);
}

void ClipPlayer::CrossFade(const std::string& name, float seconds) {
    const Ref<AnimationClip> clip = _Clips.GetOr(name, _Clip && _Clip->AssetName() == name ? _Clip : nullptr);
    if (!clip) return Log::Warning("[ClipPlayer] {} has no clip '{}'", Owner().Path(), name);
    Begin(clip, name, seconds);
}

float ClipPlayer::ClipTime() const {
    CatchUp();
    return _playing ? static_cast<float>(_head.Time) : 0;
}

float ClipPlayer::NormalizedTime() const {
    CatchUp();
    return _playing ? _head.NormalizedTime() : 0;
}

bool ClipPlayer::IsPlaying(const std::string* name) const {
    // Asked in every frame while out of view, it still steps on its turn.
    if (!KnowsIfPlaying()) CatchUp();
    return _playing && (!name || _current == *name);
}

bool ClipPlayer::KnowsIfPlaying() const {
    // A step does nothing once it has stopped. The listeners of a clip's events may stop it or start another on the
    // way; otherwise a step only moves the time on, and stops a clip that does not loop at its end.
    if (!_playing) return true;
    if (_head.Clip && !_head.Clip->Events().empty()) return false;
    if (_head.Loops) return true;
    if (_head.Length <= 0) return false;
    float owed[QUIET_TURN];
    const size_t count = OwedSeconds(owed);
    // As the steps add it up. The time only grows, so if the last of them leaves it short of the end, so did all.
    double time = _head.Time;
    for (size_t i = 0; i < count; ++i) time += owed[i] * std::max(_speed, 0.0f);
    return static_cast<float>(time / _head.Length) < 1;
}

void ClipPlayer::OnEnable() {
    AAnimationPlayer::OnEnable();
    if (_PlayOnEnable) Play();
}

void ClipPlayer::Step(float seconds) {
    if (!_playing) return;
    Move(_head, 0, seconds, _speed);
    if (!_head.Loops && _head.NormalizedTime() >= 1 && !_mixer.IsFading(0)) _playing = false;
}

void ClipPlayer::Begin(const Ref<AnimationClip>& clip, const std::string& name, float fadeSeconds) {
    CatchUp();
    Start(_head, 0, clip, fadeSeconds);
    if (Wrap != WrapMode::Default) _head.Loops = Wrap == WrapMode::Loop;
    _current = name;
    _speed = _speeds.GetOr(name, 1);
    _playing = true;
}

}  // namespace Engine
