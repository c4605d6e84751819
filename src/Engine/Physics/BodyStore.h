#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Physics/PhysicsIds.h"
#include "Engine/Physics/Rigidbody.h"

namespace Engine {

/// An enabled body as its store keeps it: its object, and the way that the last step gave it, so that moving it and
/// showing it between steps read little or nothing of the body. Five eighths of a line: the body itself is kept in a
/// column beside it, which a step reads only for a destination, and so is the end of its way.
struct MovingBody {
    SceneObject* Object = nullptr;  ///< Null once it has left the store.
    Vector3 From;
    Vector3 ShownLocally;      ///< While gliding: the local position that the body last gave its object.
    float Kept = 1;            ///< The share of its velocity that a step leaves it, from the body's drag.
    bool Gliding : 1 = false;  ///< Shown on its way, up to a step behind, until the next step.
    // The body's own, copied.
    bool Kinematic : 1 = false;
    bool Interpolates : 1 = false;
    bool Heading : 1 = false;  ///< The body has a destination for the next step.

    /// Gliding, and not placed by hand since.
    bool IsWhereShown() const { return Gliding && ShownLocally == Object->LocalPosition(); }
};
static_assert(sizeof(MovingBody) == 40);

/// Beside an enabled body's MovingBody, what its motion reads of its own: twelve bytes, which a walk over many bodies
/// that reads each body's velocity fetches instead of the body's own line.
struct BodyMotion {
    Vector3 Velocity;
};

class BodyStore;

/// An enabled body, as its store's records hold it (`BodyStore::Find`): the same place and velocity as the body's own
/// accessors, good until the next step moves the bodies or something enables or disables one. False for none.
class BodyInWorld {
public:
    BodyInWorld() = default;
    BodyInWorld(BodyStore& store, size_t place, Rigidbody& body, MovingBody& moving, BodyMotion& motion)
        : _store(&store), _place(place), _body(&body), _moving(&moving), _motion(&motion) {}

    explicit operator bool() const { return _moving; }
    inline Vector3 Position() const;
    void MovePosition(const Vector3& position) { _body->MovePosition(position); }
    const Vector3& Velocity() const { return _motion->Velocity; }
    void SetVelocity(const Vector3& velocity) {
        if (!_moving->Kinematic) _motion->Velocity = velocity;
    }
    void AddImpulse(const Vector3& impulse) { Rigidbody::AddImpulse(*this, _body->Mass, impulse); }

private:
    BodyStore* _store = nullptr;
    size_t _place = 0;
    Rigidbody* _body = nullptr;
    MovingBody* _moving = nullptr;
    BodyMotion* _motion = nullptr;
};

/// The records of enabled bodies in columns, as a physics library's body manager keeps them: what a step reads and
/// writes of each, so that stepping thousands reads no body. The world keeps one for every body. An owner of many
/// bodies may keep a store of its own beside its other columns: it hands the store to the world
/// (`PhysicsWorld::Add(BodyStore&)`), which steps it with its own, and asks each of its bodies to keep its record
/// there while enabled (`Rigidbody::KeepIn`). It then finds their places and velocities in its own store (`Find`).
/// A step moves the bodies of each store from the last to the first; no body's step reads another body, so the
/// stores' order among themselves changes nothing of where any body goes.
class BodyStore {
public:
    BodyStore() = default;
    BodyStore(const BodyStore&) = delete;
    BodyStore& operator=(const BodyStore&) = delete;

    /// The body as its store's record holds it, read without a look at the body itself while `id` stands for a body of
    /// this store; `id` is brought up to date. A body kept in another store is found there, at the cost of a look at
    /// the body. False while the body is in none (disabled or resting).
    BodyInWorld Find(const Rigidbody& body, BodyId& id) {
        if (Holds(body, id)) return At(id.Place);
        BodyStore* store = body._store;
        if (!store) return {};
        id.Place = static_cast<uint32_t>(body._place);
        return store->At(id.Place);
    }
    /// The same for a body that is to be found here: false, with nothing read of another store, when it is not.
    BodyInWorld FindHere(const Rigidbody& body, BodyId& id) {
        if (!Holds(body, id)) {
            if (body._store != this) return {};
            id.Place = static_cast<uint32_t>(body._place);
        }
        return At(id.Place);
    }
    /// Whether the body's record is kept here now.
    bool Keeps(const Rigidbody& body) const { return body._store == this; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class BodyInWorld;

    /// Whether `id` stands for the body, as a body of this store.
    bool Holds(const Rigidbody& body, const BodyId& id) const {
        return id.Place < _bodyAt.size() && _bodyAt[id.Place] == &body;
    }
    BodyInWorld At(size_t place) { return {*this, place, *_bodyAt[place], _bodies[place], _motions[place]}; }
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    /// Takes the body's record from the store that holds it as it stands, its way between steps and all.
    void TakeFrom(BodyStore& other, Rigidbody& body);
    /// Closes the gaps among the bodies, then steps each. Whether any of them interpolates.
    bool Move();
    void ShowBetweenSteps(float share);
    /// One body's step, from its records alone but for a destination, which is asked of `body`, and read only then.
    static void Move(MovingBody& moving, BodyMotion& motion, Vector3& end, Rigidbody* const& body);
    /// The share of its velocity that a step leaves a body with that drag.
    static float KeptShare(float drag);
    /// The body's Position(), as its record at that place holds it.
    Vector3 PositionOf(size_t place) const {
        const MovingBody& moving = _bodies[place];
        return moving.IsWhereShown() ? _ends[place] : moving.Object->Position();
    }
    /// Disables nothing: each body that it holds goes to `to`, and keeps its records there from now on.
    void HandAll(BodyStore& to);

    std::vector<MovingBody> _bodies;   ///< With no object where a body was removed.
    std::vector<Rigidbody*> _bodyAt;   ///< Beside _bodies, place for place: null where one was removed.
    size_t _firstGap = SIZE_MAX;       ///< The first place where a body was removed, if any.
    std::vector<BodyMotion> _motions;  ///< Beside _bodies.
    /// Beside _bodies: where the last step left each that glides.
    std::vector<Vector3> _ends;
};

Vector3 BodyInWorld::Position() const {
    return _store->PositionOf(_place);
}

}  // namespace Engine
