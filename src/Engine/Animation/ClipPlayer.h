#pragma once

#include <string>

#include "Engine/Animation/AAnimationPlayer.h"

namespace Engine {

/// Whether a clip repeats; by default the clip says.
enum class WrapMode { Default, Once, Loop };

/// Plays one clip at a time, with no state machine: a flickering lantern, a cut scene. A clip that has played once
/// leaves its last pose standing, stops and rewinds.
class ClipPlayer final : public AAnimationPlayer {
    REFLECTED(ClipPlayer);

public:
    /// The clip that Play() plays, as does every enabling unless PlayOnEnable is off.
    const Ref<AnimationClip>& Clip() const { return _Clip; }
    void AddClip(const Ref<AnimationClip>& clip, const std::string& name) { _Clips[name] = clip; }
    void SetClipSpeed(const std::string& name, float speed) {
        CatchUp();
        _speeds[name] = speed;
        if (name == _current) _speed = speed;
    }

    void Play();
    /// An unknown name logs a warning.
    void Play(const std::string& name) { CrossFade(name, 0); }
    void CrossFade(const std::string& name, float seconds);
    /// Leaves the pose as it is.
    void Stop() {
        CatchUp();
        _playing = false;
    }

    bool IsPlaying() const { return IsPlaying(nullptr); }
    bool IsPlaying(const std::string& name) const { return IsPlaying(&name); }
    /// Seconds into the playing clip; 0 when none plays.
    float ClipTime() const;
    float NormalizedTime() const;

private:
    // What a step reads, and the question whether it plays, first, beside the end of the mixer's layers.
    Playhead _head;
    bool _playing = false;
    float _speed = 1;  ///< The playing clip's, from _speeds.

public:
    WrapMode Wrap = WrapMode::Default;  ///< For the clips started from now on.

private:
    void OnEnable() override;
    void Step(float seconds) override;
    void Begin(const Ref<AnimationClip>& clip, const std::string& name, float fadeSeconds);
    /// Any clip when `name` is null.
    bool IsPlaying(const std::string* name) const;
    /// Whether it can tell if it plays without stepping through the frames that it owes, which would not change that.
    bool KnowsIfPlaying() const;

    Ref<AnimationClip> _Clip;
    bool _PlayOnEnable = true;
    OrderedMap<std::string, Ref<AnimationClip>> _Clips;

    OrderedMap<std::string, float> _speeds;
    std::string _current;
};

}  // namespace Engine
