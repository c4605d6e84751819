/*
 * Works out a clip's length, checks its authored data and samples all of its tracks at one time.
 * The samples stay in the clip, so a second request for the same time and length costs only a
 * comparison.
 */
#include "Engine/Animation/AnimationClip.h"

#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(AnimationClip, Asset) {
    type.Check(&AnimationClip::Validate);
    FIELD(_Length);
    FIELD(_Loop);
    FIELD(_Ease);
    FIELD(_Tracks);
    FIELD(_Events);
}

float AnimationClip::Length() const {
    if (_Length > 0) return _Length;
    float length = 0;
    for (const AnimationTrack& track : Tracks()) {
        // Keys that stretch are timed as shares of the length, so they cannot define it. The last
        // key is the latest because reading sorts them.
        if (!track.Stretches) length = std::max(length, track.Keys.back().Time);
    }
    for (const auto& [name, time] : _Events) length = std::max(length, time);
    return length;
}

void AnimationClip::Validate(ContentCheck& check) const {
    if (Length() == 0 && std::ranges::any_of(Tracks(), &AnimationTrack::Stretches)) {
        check.Report("a clip whose keys have no times needs a Length");
    }
    for (const auto& [name, time] : _Events) {
        if (time < 0 || time > Length()) check.Report(fmt::format("the event '{}' lies outside the clip", name));
    }
}

const std::vector<Vector4>& AnimationClip::SampleTracks(float time, float length) const {
    // The result is shared: a call with another time or length overwrites what earlier callers
    // still refer to.
    if (time == _sampledTime && length == _sampledLength && _sampled.size() == Tracks().size()) return _sampled;
    _sampled.resize(Tracks().size());
    for (size_t i = 0; i < _sampled.size(); ++i) _sampled[i] = Tracks()[i].Sample(time, length, _Ease);
    _sampledTime = time;
    _sampledLength = length;
    return _sampled;
}

}  // namespace Engine
