#pragma once

#include <span>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/LineAllocator.h"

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
    void SetWeight(int layer, float weight) { LayerAt(layer).Weight = weight; }
    void Write();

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
    };
    struct LayerPose {
        std::vector<Share> Pose;  ///< By channel.
        std::vector<Share> FadingFrom;
    };

    Layer& LayerAt(int layer) { return layer < std::ssize(_layers) ? _layers[layer] : AddLayers(layer); }
    Layer& AddLayers(int layer);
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
    std::vector<int> _boundChannels;  ///< Those of all the bindings, in one block.
    std::vector<LayerPose> _poses;    ///< By layer.
    /// Every step of a player reads all of its layers, which a crowd's two fit in one line.
    std::vector<Layer, LineAllocator<Layer>> _layers;
};

}  // namespace Engine
