/*
 * Builds, reads, writes and evaluates curves made of cubic pieces between sorted keys. The
 * factories and FromJson all come down to a list of keys with slopes, which the constructor hands
 * to SetKeys, so Evaluate can rely on their order. The slopes make the shape: equal to the rise
 * they give straight lines, and zero gives a soft start and stop.
 */
#include "Engine/Tweens/AnimationCurve.h"

#include "Engine/Json/Json.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Tweens/Keys.h"

namespace Engine {

namespace {

// Two keys at one time are a jump; 0 stands in for a division by zero.
float Slope(const Keyframe& from, const Keyframe& to) {
    return to.Time != from.Time ? (to.Value - from.Value) / (to.Time - from.Time) : 0;
}

// Two-part keys and bare numbers keep slopes of 0 here; FromJson fills them in once the neighbours
// are known.
Keyframe ReadKey(const Json& node, float evenTime) {
    if (!node.IsArray()) return {evenTime, node.AsFloat()};
    const auto& parts = node.Items();
    if (parts.size() == 2) return {parts[0].AsFloat(), parts[1].AsFloat()};
    if (parts.size() != 4) throw JsonException("a curve's key is [time, value] or [time, value, in slope, out slope]");
    return {parts[0].AsFloat(), parts[1].AsFloat(), parts[2].AsFloat(), parts[3].AsFloat()};
}

}  // namespace

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({Keyframe{0, value}});
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = Slope({startTime, startValue}, {endTime, endValue});
    return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
}

AnimationCurve AnimationCurve::FromEase(Ease ease) {
    constexpr size_t COUNT = 33;
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < COUNT; ++i) {
        const float time = Keys::EvenTime(i, COUNT);
        keys.push_back({time, EvaluateEase(ease, time)});
    }
    for (size_t i = 0; i < COUNT; ++i) {
        // An inner key gets the slope between its two neighbours. An end key stands in for its
        // missing neighbour, which leaves the slope of the one piece beside it.
        keys[i].InTangent = keys[i].OutTangent = Slope(keys[i > 0 ? i - 1 : i], keys[i + 1 < COUNT ? i + 1 : i]);
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    const auto [from, to, t] = Keys::Around(_keys, time);
    const float rise = to.Value - from.Value;
    // Slopes are per unit of time, while `t` runs from 0 to 1 over the piece, so they are scaled
    // by its length. Beyond the keys both ends are one key, and just its value remains.
    const float leaving = from.OutTangent * (to.Time - from.Time);
    const float arriving = to.InTangent * (to.Time - from.Time);
    return from.Value + t * (leaving + t * (3 * rise - 2 * leaving - arriving + t * (leaving + arriving - 2 * rise)));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    Keys::Sort(_keys);
}

AnimationCurve AnimationCurve::FromJson(const Json& node) {
    if (node.IsNull()) return {};
    if (node.IsString()) {
        const auto ease = ParseEnum<Ease>(node.AsString());
        if (!ease) throw JsonException("there is no ease '{}'", node.AsString());
        return FromEase(*ease);
    }
    if (!node.IsArray()) return Constant(node.AsFloat());

    const auto& items = node.Items();
    std::vector<Keyframe> keys;
    for (const Json& item : items) keys.push_back(ReadKey(item, Keys::EvenTime(keys.size(), items.size())));
    for (size_t i = 0; i < keys.size(); ++i) {
        // [0, 1, 0] gets the times 0, 0.5 and 1; its middle key arrives with 2 and leaves with -2,
        // so both pieces are straight.
        if (items[i].IsArray() && items[i].Items().size() == 4) continue;
        if (i > 0) keys[i].InTangent = Slope(keys[i - 1], keys[i]);
        if (i + 1 < keys.size()) keys[i].OutTangent = Slope(keys[i], keys[i + 1]);
    }
    return AnimationCurve(std::move(keys));
}

Json AnimationCurve::ToJson() const {
    Json keys = Json::MakeArray();
    for (const Keyframe& key : _keys)
        keys.Append(Json::MakeArray({key.Time, key.Value, key.InTangent, key.OutTangent}));
    return keys;
}

}  // namespace Engine
