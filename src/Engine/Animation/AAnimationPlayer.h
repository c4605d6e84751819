#pragma once

#include <string>

#include "Engine/Animation/PoseMixer.h"
#include "Engine/Scene/Component.h"
#include "Engine/Signals/Signal.h"

namespace Engine {

/// How far into its latest round a looping clip is: the remainder of `time` over `length`, to the bit, for a time of
/// 0 or more and a length over 0.
double TimeInLoop(double time, double length);

/// What Animator and ClipPlayer share: while enabled they pose their object and those below it, once a frame.
class AAnimationPlayer : public Component {
    REFLECTED(AAnimationPlayer);

public:
    /// Moves on by that many seconds and poses the objects now; 0 shows a state that has just been played.
    void Advance(float seconds);
    /// For the frame.
    static void AdvanceAll();

    float Speed = 1;
    bool Unscaled = false;  ///< Runs on while the game is stopped.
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

    PoseMixer _mixer;

private:
    void RaiseEvents(const Playhead& head, double from, bool inclusive);

    size_t _place = 0;
    int64_t _advancedInFrame = -1;
};

}  // namespace Engine
