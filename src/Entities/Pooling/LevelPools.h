#pragma once

#include "Engine/Pooling/PoolGroup.h"
#include "Entities/Prelude.h"

namespace Engine {
class ParticleSystem;
}

namespace Entities {

/// A level's way to the pooled shots and effects, which are kept from one level to the next. What is still out when the
/// level goes is taken back.
class LevelPools final : public Component {
    REFLECTED(LevelPools);

public:
    /// Those of the level that is being played, or null.
    static LevelPools* Current();

    /// `original` is a template's object, or a component on its root.
    template <class T>
    T& GetInstance(const T& original, Vector3 position, Quaternion rotation, SceneObject* parent = nullptr) {
        return _group->Spawn(original, position, rotation, parent);
    }
    void ReturnInstance(SceneObject& instance);
    /// The same for the instance of which it is a component.
    template <class T>
        requires(!std::is_same_v<T, SceneObject>)
    void ReturnInstance(T& component) {
        ReturnInstance(component.Owner());
    }
    /// Spawns an effect, and takes it back after its `Duration`. One asked for in a physics step, as a hit's is, is
    /// spawned in this frame's update, where the effects that have ended are taken back just before: its instance is
    /// then most often one that has just been left, whose lines are still near, where the pool's next instance was
    /// last read when it played a second before. Nothing shows the difference: a system's first particles come with
    /// its late update wherever it was played, and the effect goes back when it would have.
    void PlayEffect(const ParticleSystem& effect, Vector3 position, Quaternion rotation);

private:
    struct PlayingEffect {
        Weak<SceneObject> Instance;
        double EndTime = 0;
    };
    struct AskedEffect {
        const ParticleSystem* Effect = nullptr;
        ObjectId Identity;  ///< The effect's, which tells whether it is still there.
        Vector3 Position;
        Quaternion Rotation;
        double EndTime = 0;
    };

    void OnWake() override;
    void OnFrameUpdate() override;
    void OnDestroy() override;
    void ForgetEnded();
    void Playing(SceneObject& instance, double endTime);

    Weak<PoolGroup> _group;
    /// In the order they were played. Those before `_firstPlaying` have been taken back.
    std::vector<PlayingEffect> _effects;
    size_t _firstPlaying = 0;
    /// Each of those playing ends no earlier than the one before, as it does while every effect lasts as long: then the
    /// ended ones are those at the front, and a frame looks at no other.
    bool _inEndOrder = true;
    /// In the physics steps of this frame, in the order asked.
    std::vector<AskedEffect> _asked;
};

}  // namespace Entities
