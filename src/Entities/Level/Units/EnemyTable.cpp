#include "Entities/Level/Units/EnemyTable.h"

#include <algorithm>
#include <bit>

#include "Engine/Core/Log.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/Modules/SimpleMovementBehaviourModule.h"

namespace Entities {

REFLECT(EnemyTable, Component) {}

uint32_t EnemyTable::Add(EnemyController& enemy, Rigidbody* body, bool steps, bool watched, float bound) {
    const auto row = static_cast<uint32_t>(_enemies.size());
    _enemies.push_back(&enemy);
    _objects.push_back(&enemy.Owner());
    _flags.push_back(static_cast<uint8_t>((steps ? STEPS : 0) | (watched ? WATCHED : 0)));
    _bounds.push_back(bound);
    _motions.push_back({.Body = body});
    return row;
}

void EnemyTable::Remove(uint32_t row) {
    _enemies[row] = nullptr;
    _objects[row] = nullptr;
    _flags[row] = 0;
    _motions[row] = {};
    ++_gaps;
}

void EnemyTable::OnEnable() {
    PhysicsWorld::Current().Add(_bodies);
}

void EnemyTable::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::IfMade()) world->Remove(_bodies);
}

void EnemyTable::OnDestroy() {
    for (EnemyController* enemy : _enemies) {
        if (enemy) enemy->LeaveTable();
    }
}

void EnemyTable::Walk(uint32_t row, const WalkStep& walk, float reach) {
    RowMotion& motion = _motions[row];
    motion = {motion.Body, motion.Id, reach, walk.Speed, walk.Change};
    _flags[row] = static_cast<uint8_t>((_flags[row] & ~(STEPS | STEADY)) | WALKS);
}

namespace {

/// Whether the velocity lies straight down the road: across it, both of its coordinates are a zero of positive sign.
bool DownTheRoad(const Vector3& velocity) {
    return std::bit_cast<uint32_t>(velocity.x) == 0 && std::bit_cast<uint32_t>(velocity.y) == 0;
}

}  // namespace

// The same sums as the walk's step (WalkStep::Take) makes beyond the reach.
Vector3 EnemyTable::SteerAnew(const Vector3& velocity, size_t row) {
    RowMotion& walk = _motions[row];
    const Vector3 steered = WalkStep{.Speed = walk.Speed, .Change = walk.Change}.Steer(velocity);
    const bool steady = DownTheRoad(velocity) && DownTheRoad(steered);
    _flags[row] = static_cast<uint8_t>(steady ? _flags[row] | STEADY : _flags[row] & ~STEADY);
    walk.SteeredFrom = velocity.z;
    walk.SteeredTo = steered.z;
    return steered;
}

// A step may add rows at the end, which wait for the next step, as they would have had they come a moment later, and
// may empty later ones, which only makes a fetch useless. The rows never move while the table walks them, but their
// columns may grow: nothing is held across an enemy's step.
void EnemyTable::OnPhysicsStep() {
    const size_t count = _enemies.size();
    for (size_t row = 0; row < count; ++row) {
        if (const size_t ahead = row + FIRST_AHEAD; ahead < count && (_flags[ahead] & STEPS)) {
            _enemies[ahead]->FetchStep(0);
        }
        if (const size_t ahead = row + SECOND_AHEAD; ahead < count && (_flags[ahead] & STEPS)) {
            _enemies[ahead]->FetchStep(1);
        }
        // A walk is steered as the walk's step (WalkStep::Take) would steer it beyond the reach, which lies beyond the
        // walk's end: there that step leaves the animation as it is and only steers the velocity. The same velocity,
        // to the bit, steers to the same, which spares a steady row the sums.
        if (_flags[row] & WALKS) {
            RowMotion& walk = _motions[row];
            // Only a row with a body is handed a walk.
            if (BodyInWorld body = _bodies.FindHere(*walk.Body, walk.Id); body && body.Position().z > walk.Reach) {
                const Vector3& velocity = body.Velocity();
                const bool met = (_flags[row] & STEADY) && DownTheRoad(velocity) &&
                                 std::bit_cast<uint32_t>(velocity.z) == std::bit_cast<uint32_t>(walk.SteeredFrom);
                body.SetVelocity(met ? Vector3(0.0f, 0.0f, walk.SteeredTo) : SteerAnew(velocity, row));
                continue;
            }
            _flags[row] &= ~WALKS;
            _enemies[row]->WalkEnded();
        }
        if (!(_flags[row] & STEPS)) continue;
        EnemyController* enemy = _enemies[row];
        Guarded([&] { enemy->Behaviour(); }, enemy);
    }
    if (_gaps * 4 > _enemies.size()) CloseGaps();
}

// Targetable is for good. Nothing that runs in the frame update moves an enemy, so where it stands now is where it
// stands all through the update.
void EnemyTable::OnFrameUpdate() {
    for (size_t row = 0; row < _enemies.size(); ++row) {
        if (!(_flags[row] & WATCHED) || !(_objects[row]->Position().z < _bounds[row])) continue;
        _flags[row] &= ~WATCHED;
        _enemies[row]->_isTargetable = true;
    }
}

void EnemyTable::CloseGaps() {
    // Those before the first gap stay where they are, and are not read: the gaps are mostly near the end, where the
    // latest come and go.
    const size_t firstGap = std::ranges::find(_enemies, nullptr) - _enemies.begin();
    size_t kept = firstGap;
    for (size_t row = firstGap; row < _enemies.size(); ++row) {
        if (!_enemies[row]) continue;
        _enemies[kept] = _enemies[row];
        _objects[kept] = _objects[row];
        _flags[kept] = _flags[row];
        _bounds[kept] = _bounds[row];
        _motions[kept] = _motions[row];
        _enemies[kept]->_tableRow = static_cast<uint32_t>(kept);
        ++kept;
    }
    _enemies.resize(kept);
    _objects.resize(kept);
    _flags.resize(kept);
    _bounds.resize(kept);
    _motions.resize(kept);
    _gaps = 0;
}

}  // namespace Entities
