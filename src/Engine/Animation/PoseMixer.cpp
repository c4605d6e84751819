/*
 * Turns the clips of several layers into property values. Start binds a clip's tracks to channels,
 * which clips driving the same property share; Sample merely notes a time and marks the layer as
 * due. Compose works out a due pose when Write or the next Start needs it, and Write lays the
 * poses over the rest values, first layer to last. Weight fades go by a clock shared by the
 * mixers: NoteWeightTick records each tick, and a fade catches up when its weight is read, set or
 * written.
 */
#include "Engine/Animation/PoseMixer.h"

#include <algorithm>

#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Math/Math.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

namespace {

/// The ticks that the weight fades go by, and the seconds of the latest of them, by tick.
struct WeightClock {
    uint32_t Ticks = 0;
    // A ring: tick n lies at n % WEIGHT_TICKS. As 128 divides the range of the count, the slots
    // follow on when it wraps.
    std::array<float, PoseMixer::WEIGHT_TICKS> Seconds{};
};
EngineLocal<WeightClock> weightClock;

/// Whether the tick comes after `than`, on a count that wraps.
bool IsAfter(uint32_t tick, uint32_t than) {
    // Tick 1 comes after 0xFFFFFFFF: the difference is 2. A plain comparison would say the
    // opposite.
    return static_cast<int32_t>(tick - than) > 0;
}

}  // namespace

uint32_t PoseMixer::WeightTicks() {
    return weightClock->Ticks;
}

void PoseMixer::NoteWeightTick(float seconds) {
    WeightClock& clock = *weightClock;
    clock.Seconds[clock.Ticks % WEIGHT_TICKS] = seconds;
    ++clock.Ticks;
}

void PoseMixer::Start(SceneObject& root, int layerIndex, const Ref<AnimationClip>& clip, float fadeSeconds) {
    Layer& layer = LayerAt(layerIndex);
    // The fade starts from what the layer shows, which is what its latest Sample asked for.
    if (layer.Due) Compose(layerIndex);
    // Only after Compose, which still needs the old binding. A null clip leaves the layer unbound,
    // so that it fades to an empty pose.
    const int binding = clip ? Bind(root, clip) : UNBOUND;
    layer.BindingIndex = binding;
    layer.FadeLeft = layer.FadeLength = std::max(fadeSeconds, 0.0f);
    _poses[layerIndex].FadingFrom = _poses[layerIndex].Pose;
    // The pose still holds the old clip's channels, so the next Compose must clear all of it.
    layer.Clean = false;
    if (!clip) return;
    // Code may have changed these since they were last written.
    for (const int channel : ChannelsOf(_bindings[binding])) {
        // Makes the next Write set the property even if its value equals the one written last.
        if (channel != UNBOUND) _channels[channel].IsWritten = false;
    }
}

void PoseMixer::Sample(int layerIndex, float clipTime, float clipLength, float seconds) {
    Layer& layer = LayerAt(layerIndex);
    layer.ClipTime = clipTime;
    layer.ClipLength = clipLength;
    // Several samples before one Write add up in the fade, while of the clip times just the last
    // is ever composed.
    layer.FadeLeft = std::max(layer.FadeLeft - seconds, 0.0f);
    layer.Due = true;
}

void PoseMixer::Compose(size_t index) {
    Layer& layer = _layers[index];
    std::vector<Share>& pose = _poses[index].Pose;
    layer.Due = false;
    const Binding* binding = layer.BindingIndex != UNBOUND ? &_bindings[layer.BindingIndex] : nullptr;
    if (layer.Clean && pose.size() == _channels.size()) {
        // The rest of the pose is empty already.
        if (binding) {
            for (const int channel : ChannelsOf(*binding)) {
                if (channel != UNBOUND) pose[channel] = {};
            }
        }
    } else {
        pose.assign(_channels.size(), {});
    }
    if (binding) SampleClip(*binding, layer.ClipTime, layer.ClipLength, pose);

    // During a fade the pose also holds channels of the earlier clip, so the quick clearing above
    // must wait until a pose is composed without one.
    layer.Clean = layer.FadeLeft == 0;
    if (layer.Clean) return;
    // The old pose's share: with 0.05 of 0.2 seconds left it is 0.25. The length cannot be 0 here,
    // as FadeLeft would be 0 too.
    const float left = layer.FadeLeft / layer.FadeLength;
    std::vector<Share>& fadingFrom = _poses[index].FadingFrom;
    // Channels may have been added since the old pose was kept; they fade in from empty shares.
    fadingFrom.resize(_channels.size());
    for (size_t i = 0; i < _channels.size(); ++i) {
        Share& share = pose[i];
        const Share& from = fadingFrom[i];
        share = {glm::mix(share.Value, from.Value, left), glm::mix(share.Weight, from.Weight, left)};
    }
}

void PoseMixer::SampleClip(const Binding& binding, float clipTime, float clipLength, std::vector<Share>& pose) const {
    const AnimationClip& clip = *binding.Clip;
    const std::vector<Vector4>& values = clip.SampleTracks(clipTime, clipLength);
    const std::span<const int> channels = ChannelsOf(binding);
    for (size_t i = 0; i < channels.size(); ++i) {
        const int channel = channels[i];
        if (channel == UNBOUND) continue;
        const AnimationTrack& track = clip.Tracks()[i];
        Vector4 value = values[i];
        if (track.Property->FromRest) value = track.Property->FromRest(_channels[channel].Rest, value);
        Share& share = pose[channel];
        // Where the mask is 0 the share keeps what an earlier track of the same channel put there;
        // where it is 1 this track's value replaces it.
        share = {glm::mix(share.Value, value, track.Mask), glm::max(share.Weight, track.Mask)};
    }
}

float PoseMixer::Weight(int index) {
    Layer& layer = LayerAt(index);
    if (layer.Faded) ShowWeightFade(layer, _weightFades[index]);
    return layer.Weight;
}

void PoseMixer::SetWeight(int index, float weight) {
    Layer& layer = LayerAt(index);
    // Catches up first: a fade that ends with this tick is dropped here, and then the weight set
    // below stays.
    if (layer.Faded) ShowWeightFade(layer, _weightFades[index]);
    layer.Weight = weight;
    // A tween that sets the weight in each tick would set it again in the next.
    if (layer.Faded) _weightFades[index].Shown = weightClock->Ticks + 1;
}

void PoseMixer::FadeWeight(int index, float from, float to, float seconds, Ease ease) {
    Layer& layer = LayerAt(index);
    if (std::ssize(_weightFades) <= index) _weightFades.resize(index + 1);
    const uint32_t ticks = weightClock->Ticks;
    // Summing starts at the present count, so ticks already past add nothing. A length of 0 is
    // complete at the next tick.
    _weightFades[index] = {.From = from,
                           .To = to,
                           .Length = seconds > 0 ? seconds : 0,
                           .Easing = ease,
                           .Summed = ticks,
                           .Shown = ticks + 1};
    layer.Faded = true;
}

bool PoseMixer::HasWeightFade() {
    bool any = false;
    // Without a short cut at the first fade found, since every layer's fade must be worked out
    // before the ring overwrites its seconds.
    for (int layer = 0; layer < std::ssize(_layers); ++layer) any |= HasWeightFade(layer);
    return any;
}

bool PoseMixer::HasWeightFade(int index) {
    // Faded also vouches for an entry in _weightFades, which may be shorter than _layers.
    if (index >= std::ssize(_layers) || !_layers[index].Faded) return false;
    ShowWeightFade(_layers[index], _weightFades[index]);
    return _layers[index].Faded;
}

void PoseMixer::ShowWeightFade(Layer& layer, WeightFade& fade) {
    const WeightClock& clock = *weightClock;
    // As a tween plays: the ticks' seconds summed one by one in double, clamped to the length, until it is reached.
    for (; fade.Summed != clock.Ticks && !fade.Complete; ++fade.Summed) {
        const double elapsed = fade.Elapsed + clock.Seconds[fade.Summed % WEIGHT_TICKS];
        fade.Elapsed = Math::Clamp<double>(elapsed, 0, fade.Length);
        fade.Complete = fade.Elapsed >= fade.Length;
    }
    // The time is summed even so; just the weight is held back. A fade started at count 10 first
    // shows at 11.
    if (IsAfter(fade.Shown, clock.Ticks)) return;
    const float share = fade.Complete || fade.Length == 0 ? 1 : static_cast<float>(fade.Elapsed / fade.Length);
    const float progress = EvaluateEase(fade.Easing, share);
    // At the end To is taken as it is, free of rounding. Halfway from 0.2 to 1, a progress of 0.5
    // gives 0.6.
    layer.Weight = Math::Clamp01(progress == 1 ? fade.To : fade.From + (fade.To - fade.From) * progress);
    if (fade.Complete) layer.Faded = false;
}

bool PoseMixer::IsFading(int layer) const {
    return layer >= 0 && layer < std::ssize(_layers) && _layers[layer].FadeLeft > 0;
}

void PoseMixer::Write() {
    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        if (_layers[layer].Due) Compose(layer);
        if (_layers[layer].Faded) ShowWeightFade(_layers[layer], _weightFades[layer]);
    }
    // By index: activating an object runs hooks, which may start another clip.
    for (size_t i = 0; i < _channels.size(); ++i) {
        Channel& channel = _channels[i];
        Vector4 value = channel.Rest;
        for (size_t layer = 0; layer < _layers.size(); ++layer) {
            const std::vector<Share>& pose = _poses[layer].Pose;
            const float weight = _layers[layer].Weight;
            if (i >= pose.size()) continue;
            // Over a rest value of 10, a share of value 20 and weight 1 in a layer of weight 0.25
            // gives 10 * 0.75 + 20 * 0.25 = 12.5. An empty share leaves the value alone.
            value = value * (1.0f - pose[i].Weight * weight) + pose[i].Value * weight;
        }
        if ((channel.IsWritten && channel.Written == value) || !channel.Target) continue;
        // Noted before Set, whose hooks may start a clip: that clears IsWritten, which must not be
        // undone afterwards, and may move the channels, so `channel` is not used after the call.
        channel.Written = value;
        channel.IsWritten = true;
        channel.Property->Set(*channel.Target, _arguments[i], value);
    }
}

// Asking for layer 2 first also creates 0 and 1. The vectors grow together, and references to
// layers taken earlier no longer hold.
PoseMixer::Layer& PoseMixer::AddLayers(int layer) {
    _poses.resize(layer + 1);
    _layers.resize(layer + 1);
    return _layers[layer];
}

// A clip is bound once, at its first start: a track whose target was missing then stays unbound,
// and a later call's root is not looked at.
int PoseMixer::Bind(SceneObject& root, const Ref<AnimationClip>& clip) {
    const auto known = std::ranges::find(_bindings, clip, &Binding::Clip);
    if (known != _bindings.end()) return static_cast<int>(known - _bindings.begin());
    const auto first = static_cast<uint32_t>(_boundChannels.size());
    for (const AnimationTrack& track : clip->Tracks()) _boundChannels.push_back(ChannelFor(root, track));
    _bindings.push_back({clip, first, static_cast<uint32_t>(clip->Tracks().size())});
    return static_cast<int>(_bindings.size()) - 1;
}

int PoseMixer::ChannelFor(SceneObject& root, const AnimationTrack& track) {
    SceneObject* object = track.Path.empty() ? &root : root.Find(track.Path);
    Object* target = object ? track.Property->TargetOn(*object) : nullptr;
    if (!target) return UNBOUND;
    for (size_t i = 0; i < _channels.size(); ++i) {
        const Channel& channel = _channels[i];
        if (channel.Target == target && channel.Property == track.Property && _arguments[i] == track.Argument) {
            return static_cast<int>(i);
        }
    }
    // The rest value is read before this mixer has written the property, as a property without a
    // channel is never written.
    _channels.push_back({target, track.Property, track.Property->Get(*target, track.Argument)});
    _arguments.push_back(track.Argument);
    return static_cast<int>(_channels.size()) - 1;
}

}  // namespace Engine
