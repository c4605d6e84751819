#pragma once

#include <string>
#include <vector>

#include "Engine/Animation/AnimationTrack.h"
#include "Engine/Assets/Asset.h"
#include "Engine/Core/OrderedMap.h"

namespace Engine {

class ContentCheck;

/// Keyframed motion for an object and those below it, with named events. docs/animation.md shows how to write one.
class AnimationClip final : public Asset {
    REFLECTED(AnimationClip);

public:
    /// In seconds: as authored, or else the time of the last key or event.
    float Length() const;
    bool Loops() const { return _Loop; }
    Ease DefaultEase() const { return _Ease; }
    const std::vector<AnimationTrack>& Tracks() const { return _Tracks.Items; }
    /// Times in seconds, by event name.
    const OrderedMap<std::string, float>& Events() const { return _Events; }
    /// Every track's value at that time, by track. Many players that run in step share them: the clip keeps the last
    /// time that it was asked for, so that the others are spared the sampling.
    const std::vector<Vector4>& SampleTracks(float time, float length) const;

private:
    void Validate(ContentCheck& check) const;

    float _Length = 0;
    bool _Loop = false;
    Ease _Ease = Ease::InOutSine;  ///< For the keys that name none.
    AnimationTracks _Tracks;
    OrderedMap<std::string, float> _Events;

    mutable std::vector<Vector4> _sampled;
    mutable float _sampledTime = 0;
    mutable float _sampledLength = -1;
};

}  // namespace Engine
