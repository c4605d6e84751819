#pragma once

#include <optional>
#include <span>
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
    void Advance(float seconds) {
        CatchUp();
        Advance(seconds, true);
    }
    /// For the frame.
    static void AdvanceAll();

    /// How many frames apart a player that the culling leaves unposed steps. In the frames between it only notes their
    /// time, and it steps through each of them, as it would have, on its turn, in the first frame in which it may be
    /// seen, or when anything asks or tells it where it stands. So out of view its events come up to one frame fewer
    /// than this late, and nothing else changes.
    static constexpr int CULLED_TURN = 4;
    /// The same for one whose last turn found that nothing could happen between its frames (no layer with rules, no
    /// clip with events): it has no event to be late with, and it stays so until it starts another clip.
    static constexpr int QUIET_TURN = 16;

    float Speed() const { return _Speed; }
    void SetSpeed(float speed);
    /// Runs on while the game is stopped.
    bool Unscaled() const { return _Unscaled; }
    void SetUnscaled(bool unscaled);
    AnimationCulling Culling() const { return _Culling; }
    void SetCulling(AnimationCulling culling);
    /// A sphere, in the object's own units, that holds all that it poses in any pose, with room for the camera to move
    /// a little between the frame's animation and its drawing.
    const Vector3& CullingCenter() const { return _CullingCenter; }
    void SetCullingCenter(const Vector3& center);
    float CullingRadius() const { return _CullingRadius; }
    void SetCullingRadius(float radius);

    /// What the frame's walk reads of each enabled player.
    struct Row;

private:
    // The frame walks a table of its own, one row of 12 bytes for each enabled player, and reads these fields, which
    // share one line, only for a player that it steps or poses.
    alignas(64) float _Speed = 1;
    bool _Unscaled = false;
    bool _listed : 1 = false;  ///< Enabled, and so on the frame's list, at _place.
    bool _catchingUp : 1 = false;
    bool _watching : 1 = false;  ///< Its object tells its row of each change of placement.
    AnimationCulling _Culling = AnimationCulling::Never;
    Vector3 _CullingCenter{0};
    float _CullingRadius = 1;
    uint32_t _place = 0;
    /// The count of the last frame in which it advanced before it was last disabled, to 32 bits.
    uint32_t _advancedInFrame = UINT32_MAX;
    SceneObject* _owner = nullptr;  ///< While it is listed.
    /// Tells its row when the object's placement or parent changes, while it culls.
    PlacementWatch _watch;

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
    /// Steps through the frames that it has put off. Every call that asks or tells it where it stands calls this first,
    /// so that it answers as if it had stepped every frame: to that extent it does not change what it holds.
    void CatchUp() const;
    /// The seconds of the frames that it owes, oldest first, no less than 0 each; tells how many there are.
    size_t OwedSeconds(float (&seconds)[QUIET_TURN]) const;

    virtual void Step(float seconds) = 0;
    /// Steps through all of these frames at once, each of them no less than 0 seconds, if no step of them can raise
    /// anything that might stop it or change its way on the way, and tells how many it has stepped: all or none.
    virtual size_t StepQuietly(std::span<const float> seconds) { return 0; }
    /// `clip` may be null, for a state that moves nothing.
    void Start(Playhead& head, int layer, const Ref<AnimationClip>& clip, float fadeSeconds);
    /// Moves the playhead, gives the layer its pose and raises the events passed. Their listeners may start another.
    void Move(Playhead& head, int layer, float seconds, float clipSpeed);
    /// Moves the playhead of a clip without events as Move does, but for a pose that the next move is sure to replace.
    void MovePast(Playhead& head, int layer, float seconds, float clipSpeed);

    /// Last, so that the state of its layers lies next to that of a subclass.
    PoseMixer _mixer;

private:
    static void OnOwnerMoved(void* player);
    Row* ListedRow() const;
    void SetUnposed(bool unposed);
    void Advance(float seconds, bool posed);
    /// Its part of the frame when it does not put it off: steps it, and poses it if `posed`.
    void AdvanceInFrame(float seconds, bool posed);
    void StepOwed();
    /// Keeps in its row what the view test reads of its object, where it can.
    void CacheBound(Row& row) const;
    void Watch(bool culled);
    /// Whether the main camera's picture leaves out its bound, by its object as it stands.
    bool IsOutOf(const ViewVolume& view) const;
    void RaiseEvents(const Playhead& head, double from, bool inclusive);
};

}  // namespace Engine
