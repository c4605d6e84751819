#pragma once

#include <optional>
#include <string>

#include "Engine/Animation/PoseMixer.h"
#include "Engine/Rendering/ViewVolume.h"
#include "Engine/Scene/Component.h"
#include "Engine/Signals/Signal.h"

namespace Engine {

/// How far into its latest round a looping clip is: the remainder of `time` over `length`, to the bit, for a time of
/// 0 or more and a length over 0.
double TimeInLoop(double time, double length);

/// When a player may leave its objects unposed.
enum class AnimationCulling {
    Never,
    /// While the main camera cannot see its bound, it moves on as ever (states, fades, events) but leaves the objects
    /// as they stand, and it poses them in the first frame in which it may. Only for what that camera alone draws, and
    /// for clips that drive nothing but the look: the game must never read what such a player poses.
    OutOfView,
};

/// What Animator and ClipPlayer share: while enabled they pose their object and those below it, once a frame.
class AAnimationPlayer : public Component {
    REFLECTED(AAnimationPlayer);

public:
    /// Moves on by that many seconds and poses the objects now, seen or not; 0 shows a state that has just been played.
    void Advance(float seconds) { Advance(seconds, true); }
    /// For the frame.
    static void AdvanceAll();

    float Speed = 1;
    bool Unscaled = false;  ///< Runs on while the game is stopped.
    AnimationCulling Culling = AnimationCulling::Never;
    /// A sphere, in the object's own units, that holds all that it poses in any pose, with room for the camera to move
    /// a little between the frame's animation and its drawing.
    Vector3 CullingCenter{0};
    float CullingRadius = 1;

private:
    // What the frame reads of every player lies together, beside the fields above.
    int64_t _advancedInFrame = -1;
    size_t _place = 0;
    bool _unposed = false;  ///< The objects do not show where it has got to.

public:
    /// Raised with the name of each clip event that is passed.
    Signal<std::string> EventSignal;

protected:
    /// A clip on its way.
    struct Playhead {
        Ref<AnimationClip> Clip;
        double Time = 0;  ///< Seconds of the clip; it counts on through loops and past the end.
        float Length = 0;
        bool Loops = false;
        bool Fresh = true;  ///< The events at its very start are still to come.
        int Run = 0;        ///< Changes with every start.

        float NormalizedTime() const;
        bool Repeats() const { return Loops && Length > 0; }
    };

    void OnEnable() override;
    void OnDisable() override;

    virtual void Step(float seconds) = 0;
    /// `clip` may be null, for a state that moves nothing.
    void Start(Playhead& head, int layer, const Ref<AnimationClip>& clip, float fadeSeconds);
    /// Moves the playhead, gives the layer its pose and raises the events passed. Their listeners may start another.
    void Move(Playhead& head, int layer, float seconds, float clipSpeed);

    /// Last, so that the state of its layers lies next to that of a subclass.
    PoseMixer _mixer;

private:
    void Advance(float seconds, bool posed);
    /// Whether the culling lets it leave the pose alone this frame, for the main camera as it stands, if there is one.
    bool MayStayUnposed(const std::optional<ViewVolume>& view) const;
    void RaiseEvents(const Playhead& head, double from, bool inclusive);
};

}  // namespace Engine
