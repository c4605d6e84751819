#pragma once

#include <vector>

#include "Engine/Physics/BodyStore.h"
#include "Entities/Prelude.h"

namespace Entities {

class EnemyController;
struct WalkStep;

/// The level's enemies as rows of columns, which the table steps itself: in each physics step it runs the step of
/// every enemy whose behaviour is on, in the order in which they came onto the field, and in each frame it makes
/// targetable those that have passed their bound. An enemy whose step would only walk hands its walk to its row
/// (`Walk`): the table then steers the body itself, from the row's columns and the record of the body, with the
/// arithmetic of the enemy's own step, until the body comes to the row's reach, where the enemy steps again. A step
/// reads the row's flags first, so that an enemy with nothing to do costs a byte, and asks for the lines that the
/// coming steps read while the earlier ones run. An enemy holds its row (`EnemyController::TableRow`) from its first
/// frame, or its enabling after that, until it is disabled; the rows keep their order as the gaps that leaving enemies
/// make are closed. While it holds its row its body keeps its record in the table's own store of bodies, so that the
/// crowd's places and velocities lie in the table's columns, stepped by the world beside its own; the enemy is a
/// handle over its row, through which everything reads and moves its body (`EnemyController::BodyPosition`).
class EnemyTable final : public Component {
    REFLECTED(EnemyTable);

public:
    static constexpr uint32_t NO_ROW = UINT32_MAX;

    /// At the end, in its enemy's turn among those that came before, with the enemy's body, if it has one. Gives the
    /// row.
    uint32_t Add(EnemyController& enemy, Rigidbody* body, bool steps, bool watched, float bound);
    void Remove(uint32_t row);
    /// Whether the table runs the enemy's step.
    void SetSteps(uint32_t row, bool steps) { steps ? _flags[row] |= STEPS : _flags[row] &= ~STEPS; }
    void SetBound(uint32_t row, float bound) { _bounds[row] = bound; }
    /// From the next step on, the table steers the row's body by `walk` in the enemy's turn, while the body is beyond
    /// `reach` (a depth: its z is greater); once it is not, or the body is off the world's steps or out of the table's
    /// store, the table tells the enemy (`EnemyController::WalkEnded`) and runs its step in that same turn.
    void Walk(uint32_t row, const WalkStep& walk, float reach);
    /// The enemy takes its walk back: a row whose turn in this step is still to come runs the enemy's step in it, and
    /// one whose turn has passed was steered in it, so the walk goes as the enemy's own steps would have taken it.
    void EndWalk(uint32_t row) { _flags[row] &= ~WALKS; }
    size_t Count() const { return _enemies.size() - _gaps; }
    /// Where the enemies' bodies keep their records from their enemy's row on (`Rigidbody::KeepIn`), which the world
    /// steps while the table is enabled.
    BodyStore& Bodies() { return _bodies; }
    /// The row's body as the table's store holds it: false while it has none there (off the world's steps, or the
    /// table is not enabled), when the body's own accessors serve.
    BodyInWorld BodyOf(uint32_t row) {
        RowMotion& motion = _motions[row];
        return motion.Body ? _bodies.FindHere(*motion.Body, motion.Id) : BodyInWorld{};
    }

private:
    /// `STEPS`: its step runs. `WATCHED`: not targetable yet; each frame looks at where it stands. `WALKS`: the table
    /// steers its walk. `STEADY`: the row's walk knows what its last steering gave (`RowMotion::SteeredFrom`).
    static constexpr uint8_t STEPS = 1, WATCHED = 2, WALKS = 4, STEADY = 8;
    /// What moves a row: its enemy's body, or null, with the body's id in the table's store, whose record there is the
    /// row's place and velocity; and while `WALKS`, what the steering of the walk handed to it reads. Half a cache
    /// line: a crowd's walks are read in every step. Nothing in play destroys an enemy's body without its object,
    /// which would leave the row's dangling.
    struct RowMotion {
        Rigidbody* Body = nullptr;
        BodyId Id;
        float Reach = 0;
        float Speed = 0;   ///< The walk's (WalkStep).
        float Change = 0;  ///< The walk's (WalkStep).
        /// While `STEADY`: the depth of the velocity, straight down the road, that the last steering began with, and
        /// that of the velocity that it gave, straight down the road too. Walking on at its speed, a body comes to each
        /// step with the velocity that the last left it, which the drag has taken its share of, so each step but the
        /// first few finds the answer here, to the bit.
        float SteeredFrom = 0;
        float SteeredTo = 0;
    };
    static_assert(sizeof(RowMotion) == 32);
    /// How many rows ahead of the one that steps the table asks for what those will read: first the enemy's step
    /// line, then, once that has come, its object's placement and its modules.
    static constexpr size_t FIRST_AHEAD = 10, SECOND_AHEAD = 4;

    void OnEnable() override;
    void OnDisable() override;
    /// The enemies that still hold rows let them go, bodies and all.
    void OnDestroy() override;
    void OnPhysicsStep() override;
    /// The velocity that the row's walk steers `velocity` to, worked out for a row that is not steady or a velocity
    /// that it has not met, which it then keeps.
    Vector3 SteerAnew(const Vector3& velocity, size_t row);
    void OnFrameUpdate() override;
    /// Closing the gaps moves every row after the first, whose enemy must learn its row again, so they are closed
    /// only once they are many.
    void CloseGaps();

    // One row per enemy, in the order in which they were added; a gap has no enemy and no flags.
    std::vector<EnemyController*> _enemies;
    std::vector<const SceneObject*> _objects;  ///< The enemy's own.
    std::vector<uint8_t> _flags;
    std::vector<float> _bounds;  ///< The depth below which it is targetable.
    std::vector<RowMotion> _motions;
    size_t _gaps = 0;
    BodyStore _bodies;
};

}  // namespace Entities
