#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "Engine/Application/FrameStep.h"
#include "Engine/Assets/Settings.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Time/Time.h"

namespace Engine {

namespace {

/// How many places ahead a walk over the colliders asks for what it will read of them, which among many is each time a
/// line that is far out in memory.
constexpr size_t FETCH_AHEAD = 8;

const FrameStep step{Phase::Physics, 10, [] {
                         if (PhysicsWorld* world = PhysicsWorld::IfMade()) world->Step();
                     }};
const FrameStep interpolation{Phase::Animation, 30, [] {
                                  if (PhysicsWorld* world = PhysicsWorld::IfMade()) world->ShowBetweenSteps();
                              }};

/// Calls, as long as `wanted` holds, each listener that is still there.
template <class Listener, class Condition, class Call>
void Tell(const std::vector<Weak<Listener>>& listeners, Condition wanted, Call call) {
    for (const Weak<Listener>& listener : listeners) {
        if (listener && wanted()) Guarded([&] { call(*listener); }, listener.AsObject());
    }
}

}  // namespace

EngineLocal<PhysicsWorld> PhysicsWorld::current;

void PhysicsWorld::Add(Collider& collider) {
    const auto place = static_cast<uint32_t>(_colliders.size());
    collider._serial = ++_lastSerial;
    uint32_t slot = static_cast<uint32_t>(_records.size());
    if (_freeSlots.empty()) {
        _records.emplace_back();
        _places.emplace_back();
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    _colliders.push_back({&collider, &collider.Owner(), LayerMask::Everything(), slot, collider._probed});
    if (!collider._probed) {
        _searched.push_back({&collider.Owner(), slot});
        _searchedPlaces.push_back(place);
    }
    Record& record = _records[slot] = {};
    record.Item = &collider;
    record.Serial = collider._serial;
    _places[slot] = place;
    collider._slot = slot;
    // What follows its own fields, and the listeners and the body that it found before it was last disabled, which
    // serve until its components change and until it or a body moves or goes: a pooled object's first contact then asks
    // its collider nothing. Where it stands is written when it is first found.
    Refresh(collider);
    HearListeners(record);
    if (collider._bodyKnown) LearnBody(record);
}

void PhysicsWorld::Remove(Collider& collider) {
    Listed& listed = _colliders[_places[collider._slot]];
    Record& record = _records[listed.Slot];
    // Within the frame it cannot be freed: only a contact that outlasts the step that found it needs it held.
    if (record.ContactStep == _steps) _leaving.emplace_back(&collider);
    // A probed one is not among the searched.
    if (!listed.Probed) {
        if (const size_t searched = FindSearched(_places[collider._slot]); searched != _searched.size()) {
            _searched[searched].Object = nullptr;
        }
    }
    record.Item = nullptr;
    _freeSlots.push_back(listed.Slot);
    listed = {};
    ++_gaps;
    collider._serial = 0;
}

void PhysicsWorld::Refresh(Collider& collider) {
    const uint32_t slot = collider._slot;
    Record& record = _records[slot];
    record.IsTrigger = collider._IsTrigger;
    record.Center = collider._Center;
    record.Placed.Version = 0;
    record.BodyKnown = false;
    record.ComponentsSeen = collider._componentsSeen;
    record.ComponentsEpoch = 0;
}

void PhysicsWorld::Reprobe(Collider& collider) {
    const uint32_t place = _places[collider._slot];
    Listed& listed = _colliders[place];
    listed.Probed = collider._probed;
    listed.Layers = LayerMask::Everything();
    _records[listed.Slot].Placed.Version = 0;
    // One that has become probed is passed over where it stays among the searched; one that is no longer probed may
    // have stayed there since it was searched before.
    const auto later = std::ranges::lower_bound(_searchedPlaces, place) - _searchedPlaces.begin();
    const bool there = later != std::ssize(_searchedPlaces) && _searchedPlaces[later] == place;
    if (listed.Probed) {
        if (there) _searched[later].Object = nullptr;
    } else if (there) {
        _searched[later] = {listed.Object, listed.Slot};
    } else {
        _searched.insert(_searched.begin() + later, {listed.Object, listed.Slot});
        _searchedPlaces.insert(_searchedPlaces.begin() + later, place);
    }
}

size_t PhysicsWorld::FindSearched(uint32_t place) const {
    const auto found = std::ranges::lower_bound(_searchedPlaces, place);
    return found != _searchedPlaces.end() && *found == place ? found - _searchedPlaces.begin() : _searched.size();
}

void PhysicsWorld::Add(Rigidbody& body) {
    (body._keeper ? *body._keeper : _own).Add(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    body._store->Remove(body);
}

void PhysicsWorld::Rekeep(Rigidbody& body) {
    (body._keeper ? *body._keeper : _own).TakeFrom(*body._store, body);
}

void PhysicsWorld::Add(BodyStore& store) {
    _stores.push_back(&store);
}

void PhysicsWorld::Remove(BodyStore& store) {
    std::erase(_stores, &store);
    store.HandAll(_own);
}

void PhysicsWorld::Add(ContactProbe& probe) {
    _probes.push_back(&probe);
}

void PhysicsWorld::Remove(ContactProbe& probe) {
    std::erase(_probes, &probe);
}

void PhysicsWorld::ReadMatrix() {
    _matrix = Settings::Get<PhysicsSettings>().Matrix();
}

void PhysicsWorld::Step() {
    if (!_matrix) ReadMatrix();
    _lastStepTime = Time::GameTime();
    ++_steps;
    std::swap(_leaving, _leftBefore);
    MoveBodies();
    FillGrids();

    for (int layer = 0; layer < Layers::COUNT; ++layer) {
        if (!_filled.Contains(layer)) continue;
        for (int other = layer; other < Layers::COUNT; ++other) {
            if ((*_matrix)[layer].Contains(other)) FindContacts(layer, other);
        }
    }
    for (ContactProbe* probe : _probes) probe->FindContacts(*this);
    AnnounceChanges();
    _entered.clear();
    _leftBefore.clear();
}

void PhysicsWorld::ShowBetweenSteps() {
    if (!_interpolating) return;
    const float share = ShownShare();
    _own.ShowBetweenSteps(share);
    for (BodyStore* store : _stores) store->ShowBetweenSteps(share);
}

float PhysicsWorld::ShownShare() const {
    return static_cast<float>((Time::GameTime() - _lastStepTime) / Time::FIXED_DELTA_TIME);
}

void PhysicsWorld::MoveBodies() {
    _interpolating = _own.Move();
    for (BodyStore* store : _stores) _interpolating |= store->Move();
}

void PhysicsWorld::CloseGaps() {
    constexpr size_t SHARE = 4;
    if (_gaps == 0 || _gaps * SHARE < _colliders.size()) return;
    uint32_t kept = 0;
    _searched.clear();
    _searchedPlaces.clear();
    for (const Listed& listed : _colliders) {
        if (!listed.Item) continue;
        _places[listed.Slot] = kept;
        if (!listed.Probed) {
            const bool oneLayer = listed.Layers != LayerMask::Everything();
            _searched.push_back(
                {listed.Object, listed.Slot,
                 oneLayer ? static_cast<uint32_t>(std::countr_zero(listed.Layers.Bits)) : UNKNOWN_LAYER});
            _searchedPlaces.push_back(kept);
        }
        _colliders[kept++] = listed;
    }
    _colliders.resize(kept);
    _gaps = 0;
}

void PhysicsWorld::FillGrids() {
    CloseGaps();
    for (FlatGrid& grid : _grids) grid.Clear();
    for (size_t i = 0; i < _searched.size(); ++i) {
        // Each collider's record, and then its object, is asked for ahead, as the bodies' are in their steps.
        if (i + 2 * FETCH_AHEAD < _searched.size()) {
            const Record* ahead = &_records[_searched[i + 2 * FETCH_AHEAD].Slot];
            __builtin_prefetch(ahead);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
        }
        if (i + FETCH_AHEAD < _searched.size()) {
            if (const SceneObject* ahead = _searched[i + FETCH_AHEAD].Object) ahead->FetchPlacement();
        }
        Searched& searched = _searched[i];
        if (!searched.Object) continue;
        const int layer = searched.Object->Layer();
        if (searched.Layer != static_cast<uint32_t>(layer)) {
            searched.Layer = layer;
            _colliders[_searchedPlaces[i]].Layers = LayerMask::Of(layer);
        }
        if (!(*_matrix)[layer].Bits) continue;
        Record& record = _records[searched.Slot];
        SolidOf(record, *searched.Object);
        const Bounds bounds = record.Placed.GetBounds();
        // By slot: a probe's look-up finds the collider in its record, which this walk has just read, and in no entry
        // of the list.
        _grids[layer].Add({bounds.Min(), bounds.Max(), searched.Slot});
    }
    _filledAt = SceneObject::PlacementEpoch();
    _layersAt = SceneObject::LayersEpoch();
    _filled = {};
    for (int layer = 0; layer < Layers::COUNT; ++layer) {
        if (_grids[layer].Count() != 0) _filled = _filled | LayerMask::Of(layer);
    }
}

void PhysicsWorld::FindContacts(int layer, int otherLayer) {
    FlatGrid* few = &_grids[layer];
    FlatGrid* many = &_grids[otherLayer];
    if (few->Count() > many->Count()) std::swap(few, many);
    for (const FlatGrid::Entry& probe : few->Entries()) {
        many->ForEachOverlap(probe, [&](const FlatGrid::Entry& found) {
            if (few == many && found.Id <= probe.Id) return;
            // The older of the two has the lower serial, as it has the earlier place in the list.
            auto [older, newer] = std::pair(probe.Id, found.Id);
            if (_records[newer].Serial < _records[older].Serial) std::swap(older, newer);
            // The shapes are at hand; the bodies and listeners are further objects to look at, so they are asked last.
            if (SolidOf(older).Overlaps(SolidOf(newer))) ListContact(_records[older], _records[newer]);
        });
    }
}

bool PhysicsWorld::Meet(Collider& probed, ColliderId& id, const Solid& solid, Collider& other) {
    // The other was most likely just found in a grid, and its record is found with no look at it.
    const bool found = _found < _records.size() && _records[_found].Item == &other;
    const uint32_t otherSlot = found ? _found : other._slot;
    // Most that a grid finds are only near. The probed collider and its record, which nothing else in the step reads,
    // are looked at only for one that it touches. Filling the grids placed the one found there, and while no placement
    // anywhere has changed since, it stands there still: its shape is compared before its record is looked at.
    Record& otherRecord = _records[otherSlot];
    const bool current = found && otherRecord.Placed.Known() && SceneObject::PlacementEpoch() == _filledAt;
    if (current && !solid.Overlaps(otherRecord.Placed.Shape)) return false;
    // A collider that is not enabled has no record that names it.
    if (otherRecord.Item != &other) return false;
    if (!current && !solid.Overlaps(SolidOf(_colliders[_places[otherSlot]]))) return false;
    uint32_t& slot = id.Slot;
    if (slot >= _records.size() || _records[slot].Item != &probed) slot = probed._slot;
    Record& record = _records[slot];
    if (record.Item != &probed) return false;
    if (record.Serial < otherRecord.Serial) return ListContact(record, otherRecord);
    return ListContact(otherRecord, record);
}

const SceneObject* PhysicsWorld::BodyOf(Record& record) {
    if (!record.BodyKnown || record.BodyEpoch != _bodyEpoch) LearnBody(record);
    return record.BodyObject;
}

void PhysicsWorld::LearnBody(Record& record) const {
    const Rigidbody* body = record.Item->AttachedBody();
    record.BodyObject = body ? &body->Owner() : nullptr;
    record.BodyKnown = true;
    record.BodyEpoch = _bodyEpoch;
}

void PhysicsWorld::RefreshListeners(Record& record, const SceneObject* body) const {
    // A contact that goes on is tested in every step: while no object anywhere has gained or lost a component, the
    // count stands, and neither object need be looked at.
    const auto epoch = static_cast<uint32_t>(SceneObject::ComponentsEpoch());
    if (std::exchange(record.ComponentsEpoch, epoch) == epoch) return;
    const SceneObject& object = *_colliders[_places[&record - _records.data()]].Object;
    const SceneObject* above = body != &object ? body : nullptr;
    const auto count = static_cast<uint32_t>(object.Components().size() + (above ? above->Components().size() : 0));
    if (std::exchange(record.ComponentsSeen, count) == count) return;
    record.Item->_componentsSeen = count;
    record.Item->FindListeners(above);
    HearListeners(record);
}

void PhysicsWorld::HearListeners(Record& record) {
    record.HearsTriggers = !record.Item->_triggerListeners.empty();
    record.HearsCollisions = !record.Item->_collisionListeners.empty();
}

bool PhysicsWorld::ListContact(Record& older, Record& newer) {
    // Neither has a body, or both are parts of one.
    const SceneObject* olderBody = BodyOf(older);
    const SceneObject* newerBody = BodyOf(newer);
    if (olderBody == newerBody) return false;
    RefreshListeners(older, olderBody);
    RefreshListeners(newer, newerBody);
    const bool trigger = older.IsTrigger || newer.IsTrigger;
    const auto deaf = [trigger](const Record& record) {
        return !(trigger ? record.HearsTriggers : record.HearsCollisions);
    };
    if (deaf(older) && deaf(newer)) return false;
    older.ContactStep = newer.ContactStep = _steps;
    Found({older.Serial, newer.Serial << 1 | (trigger ? 1 : 0), older.Item, newer.Item});
    return true;
}

void PhysicsWorld::Found(const Contact& contact) {
    // The first of the last step's whose serials are not below its own. Keys of the same serials differ in their kind
    // alone, the lowest bit.
    const uint64_t older = contact.OlderSerial;
    const uint64_t newer = contact.NewerKey | 1;
    size_t first = 0;
    for (size_t count = _contacts.size(); count > 0;) {
        const size_t half = count / 2;
        const Contact& middle = _contacts[first + half];
        if (middle.OlderSerial < older || (middle.OlderSerial == older && (middle.NewerKey | 1) < newer)) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    if (first == _contacts.size() || _contacts[first].Serials() != contact.Serials()) {
        _entered.push_back(contact);
        return;
    }
    // One whose kind has changed is still the same contact.
    _contacts[first].NewerKey = contact.NewerKey;
    _goesOn[first] = 1;
}

void PhysicsWorld::AnnounceChanges() {
    // Listeners leave the lists as they are.
    for (size_t i = 0; i < _contacts.size(); ++i) {
        const Contact& contact = _contacts[i];
        if (_goesOn[i] || !contact.IsTrigger()) continue;
        AnnounceExit(*contact.Older, *contact.Newer);
        AnnounceExit(*contact.Newer, *contact.Older);
    }
    // Those that go on keep their order, and those that have begun, put in order, join them from the back, so that
    // none is written over before it has moved.
    size_t kept = 0;
    for (size_t i = 0; i < _contacts.size(); ++i) {
        if (_goesOn[i]) _contacts[kept++] = _contacts[i];
    }
    std::ranges::sort(_entered, {},
                      [](const Contact& contact) { return std::pair(contact.OlderSerial, contact.NewerKey); });
    _contacts.resize(kept + _entered.size());
    _enteredAt.resize(_entered.size());
    for (size_t to = _contacts.size(), next = _entered.size(); next > 0;) {
        if (kept > 0 && _entered[next - 1].Serials() < _contacts[kept - 1].Serials()) {
            _contacts[--to] = _contacts[--kept];
        } else {
            _contacts[--to] = _entered[--next];
            _enteredAt[next] = to;
        }
    }
    for (const size_t at : _enteredAt) {
        Contact& contact = _contacts[at];
        if (!contact.Stands()) {
            // A listener has taken one of the two away. What never began must not be heard to end.
            contact.NewerKey &= ~uint64_t{1};
            continue;
        }
        AnnounceEnter(contact, *contact.Older, *contact.Newer);
        AnnounceEnter(contact, *contact.Newer, *contact.Older);
    }
    _goesOn.assign(_contacts.size(), 0);
}

bool PhysicsWorld::Contact::Stands() const {
    return Serials() == std::pair(Older->_serial, Newer->_serial);
}

void PhysicsWorld::AnnounceEnter(const Contact& contact, Collider& collider, Collider& other) {
    const auto enabled = [&] { return collider._serial != 0; };
    if (contact.IsTrigger()) {
        return Tell(collider._triggerListeners, enabled, [&](auto& listener) { listener.OnTriggerEnter(other); });
    }
    const Collision collision{other, collider.ClosestPoint(other.ClosestPoint(collider.WorldSolid().Center))};
    Tell(collider._collisionListeners, enabled, [&](auto& listener) { listener.OnCollisionEnter(collision); });
}

void PhysicsWorld::AnnounceExit(Collider& collider, Collider& other) {
    Tell(collider._triggerListeners, [] { return true; }, [&](auto& listener) { listener.OnTriggerExit(other); });
}

}  // namespace Engine
