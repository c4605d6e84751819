#pragma once

#include "Engine/Physics/ContactProbe.h"
#include "Engine/Physics/PhysicsIds.h"
#include "Entities/Level/Projectiles/ShotPasses.h"
#include "Entities/Level/Projectiles/TakenCells.h"
#include "Entities/Prelude.h"

namespace Engine {
class SphereCollider;
}

namespace Entities {

class AProjectile;

/// Moves the level's straight shots together and finds what they meet: their places are rows of arrays, and each is
/// looked up as a ball in the grids of the layers that it meets, so that a shot needs no body and no entry of its own
/// in the world's search. A row holds all that its step needs (its way, its ball's size, the layers that it meets,
/// its fading), which its projectile keeps right, so that the table looks at a shot's objects only when it meets
/// something. A shot keeps its collider, so that what it meets hears it as before, and its contacts are heard in the
/// world's order among all others. The table takes the shot's steps: it counts down its fading and sends it back to
/// the pool where its own hook would have. Its object is placed only when it meets something and when it leaves the
/// table: `AProjectile::Position` tells where it is. A flying shot whose way for the next steps lies in cells of the
/// ground that no box reaches into is passed over in those steps, its row left as it was: it is brought up to date,
/// with the same sums, when a step or a caller next looks at it.
class ShotTable final : public Component, public ContactProbe {
    REFLECTED(ShotTable);

public:
    /// The shot's ball, if it can fly in a table: it flies straight, and has nothing but its projectile, body and ball.
    static SphereCollider* BallIfFits(const AProjectile& shot);

    /// From its launch until it goes back to the pool, also while it fades. Again for a shot launched again. `ball` is
    /// the one that `BallIfFits` gave.
    void Add(AProjectile& shot, SphereCollider& ball);
    void Remove(AProjectile& shot);
    /// Reads again what a step of the shot needs: its speed, turn, size, layer and whether it flies or fades.
    void Refresh(const AProjectile& shot);
    size_t Count() const { return _shots.size(); }
    /// The shots that the next step passes over, unless a box comes near their way.
    size_t Passing() const;

    /// Where its last step left it.
    Vector3 Position(size_t row) const {
        BringUp(row);
        return To(row);
    }
    /// On its way from the last step's start to its end, as a body that interpolates is shown: `share` is the world's
    /// `ShownShare`, which a caller that asks for many rows reads once.
    Vector3 ShownPosition(size_t row, float share) const;
    /// What its last step amounted to, in units a second.
    Vector3 Velocity(size_t row) const;
    /// Its speed on the way that it is shown on, in units a second, while that way is a straight line in game time:
    /// it flies, it is shown between steps, and its last step took it as far as each next one will until its
    /// projectile's next refresh. Nothing otherwise.
    std::optional<Vector3> SteadyVelocity(size_t row) const;
    /// Where it stands, once it has ended and stood there for a step: it is shown there, to the bit, until it leaves
    /// the table, since a shot that has ended flies no more. Nothing otherwise.
    std::optional<Vector3> StandingPosition(size_t row) const {
        BringUp(row);
        if (_flags[row] & (FLYING | MOVED | HELD)) return std::nullopt;
        return _rows[row].From;
    }

    void FindContacts(PhysicsWorld& world) override;

private:
    /// All that a step reads and writes of a shot but its flags, in half a cache line. Where its last step left it is
    /// worked out from where that step began: see `To`.
    struct alignas(32) Row {
        Vector3 From;
        float Radius = 0;     ///< Its ball's, in the world.
        Vector3 Step;         ///< How far a step takes it while it flies.
        uint32_t Layers = 0;  ///< That it meets.
    };
    static_assert(sizeof(Row) == 32);
    /// `FLYING`: it moves by its step, where one that has ended stands while it fades. `INTERPOLATES`: its body's
    /// setting, to show it between steps. `PLACED`: its object stands where its last step left it, as the table placed
    /// it, so that a shot that stands still, as one that fades does, is placed once however many steps it meets
    /// something. `STEADY`: its last step went as far as its step, and it has not been refreshed since. `MOVED`: its
    /// last step took it from `From` by `Step`. `HELD`: its step has changed since, and where it went is kept apart.
    /// `FADED`: its fading ran out in this step, and it goes back to the pool once every row has been looked up.
    static constexpr uint8_t FLYING = 1, INTERPOLATES = 2, PLACED = 4, STEADY = 8, MOVED = 16, HELD = 32, FADED = 64;

    /// A pass over a row (`ShotPasses`): in each of its steps in which no box reaches into its span, the shot's ball
    /// meets nothing wherever the step takes it. A row without a pass is up to date.
    bool PassesOver(uint32_t pass) const {
        using namespace ShotPasses;
        if (!IsPass(pass) || !Lasts(pass, _steps)) return false;
        return !_taken.Taken(Corner(pass), Width(pass), Deep(pass));
    }
    /// How many steps a wait lasts, for a shot that nears something.
    static constexpr uint32_t WAITED = 4;
    /// The word for a shot that has ended, whose fading has `seconds` left, counted down by a step from the next.
    uint32_t FadingFor(float seconds) const;
    /// The pass for a flying shot that the step has just looked up at `to`, for the steps to come. `before` is the
    /// row's last.
    uint32_t PassFor(const Row& row, const Vector3& to, uint32_t before) const;
    /// Takes the steps that the row was passed over in, as a step takes them with a shot that flies.
    void BringUp(size_t row) const {
        const uint32_t pass = _passes[row];
        if (!ShotPasses::IsPass(pass)) return;
        if (const uint32_t behind = ShotPasses::Behind(pass, _steps)) {
            CatchUp(row, behind);
            // The pass goes on, from here.
            _passes[row] = ShotPasses::BroughtUp(pass, _steps);
        }
    }
    void CatchUp(size_t row, uint32_t steps) const;
    /// Marks the cells of this step's boxes, in every layer that a shot may meet.
    void MarkTaken(PhysicsWorld& world);

    /// Where its last step left it: to the bit what that step worked out.
    Vector3 To(size_t row) const {
        const uint8_t flags = _flags[row];
        if (flags & HELD) return _heldTo[row];
        return flags & MOVED ? _rows[row].From + _rows[row].Step : _rows[row].From;
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Clear();
    /// Calls `call` with each of the columns.
    template <class Call>
    void ForEachColumn(Call call);
    /// With each of those that hold something of every row, whether it flies or fades.
    template <class Call>
    void ForEachLiveColumn(Call call);

    // One row per shot, in no order.
    std::vector<AProjectile*> _shots;  ///< Each takes itself out before it goes.
    std::vector<SphereCollider*> _balls;
    std::vector<ColliderId> _ballIds;
    /// Rows and flags are brought up to date when they are read, which a caller may do of a const table.
    mutable std::vector<Row> _rows;
    mutable std::vector<uint8_t> _flags;
    /// A step reads this of a row that it passes over, and nothing else; of one that has ended, when its fading runs
    /// out.
    mutable std::vector<uint32_t> _passes;
    std::vector<Vector3> _heldTo;  ///< Where its last step left it, while `HELD`.
    // For a step, in the order of their rows: the shots that met something and are to be placed, and those to go back.
    std::vector<size_t> _metUnplaced;
    std::vector<size_t> _faded;
    uint32_t _steps = 0;      ///< Taken since the table was made.
    uint32_t _layersMet = 0;  ///< Of every shot since the table was last cleared.
    TakenCells _taken;
};

}  // namespace Entities
