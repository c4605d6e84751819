#pragma once

#include "Engine/Physics/Contacts.h"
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
/// table: `AProjectile::Position` tells where it is.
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

    /// Where its last step left it.
    Vector3 Position(size_t row) const { return To(row); }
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
    std::vector<uint32_t> _ballSlots;  ///< In the world, as at its launch.
    std::vector<Row> _rows;
    std::vector<uint8_t> _flags;
    // What a step reads of a shot that has ended, apart, so that the fading shots' countdown reads a line for each 16.
    std::vector<float> _fadeLeft;  ///< Seconds, once it has ended.
    std::vector<Vector3> _heldTo;  ///< Where its last step left it, while `HELD`.
    // For a step, in the order of their rows: the shots that met something and are to be placed, and those to go back.
    std::vector<size_t> _metUnplaced;
    std::vector<size_t> _faded;
};

}  // namespace Entities
