#include "Engine/Physics/BodyStore.h"

#include <algorithm>
#include <optional>

#include "Engine/Time/Time.h"

namespace Engine {

namespace {

/// How many places ahead a walk over the bodies asks for what it will read of them, which among many is each time a
/// line that is far out in memory.
constexpr size_t FETCH_AHEAD = 8;

}  // namespace

void BodyStore::Add(Rigidbody& body) {
    body._place = _bodies.size();
    body._store = this;
    MovingBody& moving = _bodies.emplace_back();
    _bodyAt.push_back(&body);
    moving.Object = &body.Owner();
    moving.Kinematic = body._IsKinematic;
    moving.Interpolates = body._Interpolate;
    moving.Heading = body._destination.has_value();
    moving.Kept = KeptShare(body._Drag);
    _motions.push_back({body._velocity});
    _ends.emplace_back();
}

void BodyStore::Remove(Rigidbody& body) {
    body._velocity = _motions[body._place].Velocity;
    _bodies[body._place] = {};
    _bodyAt[body._place] = nullptr;
    _firstGap = std::min(_firstGap, body._place);
    body._place = Rigidbody::UNLISTED;
    body._store = nullptr;
}

void BodyStore::TakeFrom(BodyStore& other, Rigidbody& body) {
    const size_t from = body._place;
    body._place = _bodies.size();
    body._store = this;
    _bodies.push_back(std::exchange(other._bodies[from], {}));
    _bodyAt.push_back(&body);
    _motions.push_back(other._motions[from]);
    _ends.push_back(other._ends[from]);
    other._bodyAt[from] = nullptr;
    other._firstGap = std::min(other._firstGap, from);
}

void BodyStore::HandAll(BodyStore& to) {
    for (Rigidbody* body : _bodyAt) {
        if (!body) continue;
        body->_keeper = nullptr;
        to.TakeFrom(*this, *body);
    }
}

void BodyStore::ShowBetweenSteps(float share) {
    // From the last to the first, as the steps move them: see Move.
    for (size_t place = _bodies.size(); place-- > 0;) {
        if (place >= FETCH_AHEAD) {
            if (const MovingBody& ahead = _bodies[place - FETCH_AHEAD]; ahead.Gliding) __builtin_prefetch(ahead.Object);
        }
        MovingBody& moving = _bodies[place];
        if (!moving.IsWhereShown()) continue;
        moving.Object->SetPosition(Lerp(moving.From, _ends[place], share));
        moving.ShownLocally = moving.Object->LocalPosition();
    }
}

bool BodyStore::Move() {
    if (_firstGap < _bodies.size()) {
        size_t kept = _firstGap;
        for (size_t place = kept; place < _bodies.size(); ++place) {
            if (!_bodyAt[place]) continue;
            // Only a body whose record moves is told: the others are not read at all.
            if (kept != place) {
                _bodies[kept] = _bodies[place];
                _bodyAt[kept] = _bodyAt[place];
                _motions[kept] = _motions[place];
                _ends[kept] = _ends[place];
                _bodyAt[kept]->_place = kept;
            }
            ++kept;
        }
        _bodies.resize(kept);
        _bodyAt.resize(kept);
        _motions.resize(kept);
        _ends.resize(kept);
    }
    _firstGap = SIZE_MAX;
    bool interpolating = false;
    // Backwards: the hooks of a step, and the search for contacts after it, go through the bodies from the first, so
    // the records and objects that one of them has just read are the first that the other reads again, while they are
    // still in the nearest cache. A body's step moves its own object alone, in either order.
    for (size_t place = _bodies.size(); place-- > 0;) {
        if (place >= FETCH_AHEAD) {
            if (const MovingBody& ahead = _bodies[place - FETCH_AHEAD]; ahead.Object) ahead.Object->FetchPlacement();
        }
        MovingBody& moving = _bodies[place];
        Move(moving, _motions[place], _ends[place], _bodyAt[place]);
        interpolating |= moving.Interpolates;
    }
    return interpolating;
}

void BodyStore::Move(MovingBody& moving, BodyMotion& motion, Vector3& end, Rigidbody* const& body) {
    constexpr float STEP = Time::FIXED_DELTA_TIME;
    // Where the last step left it, which its record still says.
    const Vector3 start = moving.IsWhereShown() ? end : moving.Object->Position();
    std::optional<Vector3> destination;
    if (moving.Heading) {
        destination = std::exchange(body->_destination, std::nullopt);
        moving.Heading = false;
    }
    if (moving.Kinematic) {
        motion.Velocity = destination ? (*destination - start) / STEP : Vectors::ZERO;
    } else {
        motion.Velocity = motion.Velocity * moving.Kept;
    }
    const Vector3 to = destination ? *destination : start + motion.Velocity * STEP;
    // A place that does not change leaves the local position, and so the transform, as it is.
    moving.Object->SetPosition(to);
    moving.Gliding = moving.Interpolates && start != to;
    if (moving.Gliding) {
        moving.From = start;
        end = to;
        moving.ShownLocally = moving.Object->LocalPosition();
    }
}

float BodyStore::KeptShare(float drag) {
    return std::max(1 - drag * Time::FIXED_DELTA_TIME, 0.0f);
}

}  // namespace Engine
