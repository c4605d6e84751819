#include "Engine/Animation/ClipPlayer.h"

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
    CatchUp();
    return _playing && (!name || _current == *name);
}

void ClipPlayer::OnEnable() {
    AAnimationPlayer::OnEnable();
    if (_PlayOnEnable) Play();
}

void ClipPlayer::Step(float seconds) {
    if (!_playing) return;
    Move(_head, 0, seconds, _speeds.GetOr(_current, 1));
    if (!_head.Loops && _head.NormalizedTime() >= 1 && !_mixer.IsFading(0)) _playing = false;
}

void ClipPlayer::Begin(const Ref<AnimationClip>& clip, const std::string& name, float fadeSeconds) {
    CatchUp();
    Start(_head, 0, clip, fadeSeconds);
    if (Wrap != WrapMode::Default) _head.Loops = Wrap == WrapMode::Loop;
    _current = name;
    _playing = true;
}

}  // namespace Engine
