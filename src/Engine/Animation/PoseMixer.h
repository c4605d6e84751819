#pragma once

#include <span>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/LineAllocator.h"
#include "Engine/Tweens/Ease.h"

namespace Engine {

class SceneObject;

/// Blends the clips of several layers and writes the result to the objects. Whatever no clip drives returns to its
/// rest value: the one it had when a clip first named it. A layer's pose is worked out only when it is needed, to be
/// written or faded from, so that a player that leaves its objects alone for a while samples nothing meanwhile.
class PoseMixer {
public:
    /// Fades from the pose that the layer shows now. A track whose object or component is missing is passed over.
    void Start(SceneObject& root, int layer, const Ref<AnimationClip>& clip, float fadeSeconds);
    /// Shows the layer's clip at that time, `seconds` further into its fade.
    void Sample(int layer, float clipTime, float clipLength, float seconds);
    bool IsFading(int layer) const;
    /// What the layer's weight is now, its weight fade worked out.
    float Weight(int layer);
    /// Sets the weight now; a weight fade on its way sets it again at the next tick, as a tween would.
    void SetWeight(int layer, float weight);
    /// Takes the weight from `from` to `to` over that many seconds of game time, along the easing, from the next tick
    /// on: the values, to the bit, of a tween of the weight started now, without a tween that runs every frame.
    void FadeWeight(int layer, float from, float to, float seconds, Ease ease);
    /// Whether a layer has a weight fade that a later tick still sets; works them out up to this tick.
    bool HasWeightFade();
    /// The same for one layer.
    bool HasWeightFade(int layer);
    /// Drops the layer's weight fade, leaving the weight as it stands.
    void DropWeightFade(int layer) { LayerAt(layer).Faded = false; }
    void Write();

    /// The game-time ticks that weight fades go by, one in each frame's animation phase before the tweens; each is
    /// given the frame's scaled seconds. The fades are worked out from the seconds of the latest WEIGHT_TICKS ticks:
    /// whoever holds fades must have each worked out (HasWeightFade) at least that often.
    static constexpr uint32_t WEIGHT_TICKS = 128;
    static uint32_t WeightTicks();
    static void NoteWeightTick(float seconds);

private:
    static constexpr int UNBOUND = -1;

    /// One property of one object. Its argument lies apart, in _arguments, so that what each frame reads fits a line.
    struct Channel {
        Weak<Object> Target;
        const AnimatedProperty* Property;
        Vector4 Rest;
        Vector4 Written;
        bool IsWritten = false;  ///< Written holds what was last set.
    };
    /// What a layer gives a channel. Value is multiplied by Weight, so that shares blend linearly.
    struct Share {
        Vector4 Value;
        Vector4 Weight;
    };
    struct Binding {
        Ref<AnimationClip> Clip;
        /// Where its tracks' channels, by track, follow one another in _boundChannels.
        uint32_t FirstChannel = 0;
        uint32_t ChannelCount = 0;
    };
    /// What every frame reads of a layer. Its pose lies apart, in _poses, for a frame that leaves the pose alone.
    struct Layer {
        int BindingIndex = UNBOUND;
        float Weight = 1;
        float FadeLength = 0;
        float FadeLeft = 0;
        float ClipTime = 0;  ///< Where the latest Sample asked for.
        float ClipLength = 0;
        /// The pose is not yet what the latest Sample asked for.
        bool Due = false;
        /// The pose is as long as the channels, and holds nothing but in the channels of its clip.
        bool Clean = false;
        /// Its weight follows its fade in _weightFades.
        bool Faded = false;
    };
    /// A layer's weight on its way, as a tween's sums give it: each tick adds its seconds to the elapsed time in
    /// double, which is clamped to the length; the eased share of the length goes from From to To.
    struct WeightFade {
        double Elapsed = 0;
        float From = 0;
        float To = 0;
        float Length = 0;
        Ease Easing = Ease::Linear;
        bool Complete = false;
        uint32_t Summed = 0;  ///< The ticks whose seconds are in Elapsed.
        /// The first tick whose value the layer shows; before it the weight holds what was set last.
        uint32_t Shown = 0;
    };
    struct LayerPose {
        std::vector<Share> Pose;  ///< By channel.
        std::vector<Share> FadingFrom;
    };

    Layer& LayerAt(int layer) { return layer < std::ssize(_layers) ? _layers[layer] : AddLayers(layer); }
    Layer& AddLayers(int layer);
    /// Gives a faded layer's weight the value of the latest tick, and drops a fade that has shown its last.
    void ShowWeightFade(Layer& layer, WeightFade& fade);
    /// Gives the layer the pose that its latest Sample asked for.
    void Compose(size_t layer);
    void SampleClip(const Binding& binding, float clipTime, float clipLength, std::vector<Share>& pose) const;
    int Bind(SceneObject& root, const Ref<AnimationClip>& clip);
    int ChannelFor(SceneObject& root, const AnimationTrack& track);

    std::span<const int> ChannelsOf(const Binding& binding) const {
        return std::span(_boundChannels).subspan(binding.FirstChannel, binding.ChannelCount);
    }

    std::vector<Channel> _channels;
    std::vector<std::string> _arguments;  ///< By channel.
    std::vector<Binding> _bindings;
    std::vector<int> _boundChannels;       ///< Those of all the bindings, in one block.
    std::vector<LayerPose> _poses;         ///< By layer.
    std::vector<WeightFade> _weightFades;  ///< By layer, once a layer has had one.
    /// Every step of a player reads all of its layers, of which two fit in one line.
    std::vector<Layer, LineAllocator<Layer>> _layers;
};

}  // namespace Engine
