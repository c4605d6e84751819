#pragma once

#include <array>
#include <bit>
#include <optional>
#include <vector>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Physics/BodyStore.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/ContactProbe.h"
#include "Engine/Physics/FlatGrid.h"
#include "Engine/Physics/PhysicsIds.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Time/Time.h"

namespace Engine {

/// The enabled bodies and colliders, and the contacts between them. For the physics module itself; see Physics.h.
class PhysicsWorld {
public:
    static PhysicsWorld& Current() { return *current; }
    /// The world if it has been made, which this does not do.
    static PhysicsWorld* IfMade() { return current.IfMade(); }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Follows `Collider::SetProbed` of an enabled collider.
    void Reprobe(Collider& collider);
    /// Follows any other change of an enabled collider that its record holds: its trigger, centre, shape or body.
    void Refresh(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    /// An owner's store of bodies, stepped with the world's own until removed. Removing it moves the records of the
    /// bodies that it still holds to the world's own, where those bodies keep them from then on.
    void Add(BodyStore& store);
    void Remove(BodyStore& store);
    /// A body has been destroyed: the records that name one find theirs again.
    void ForgetBodies() { ++_bodyEpoch; }
    /// Asked in every step until removed; not while it is being asked.
    void Add(ContactProbe& probe);
    void Remove(ContactProbe& probe);

    /// Moves the bodies, then tells the listeners of the contacts that have ended and begun.
    void Step();
    void ShowBetweenSteps();
    /// The game time of the last step's end.
    double LastStepTime() const { return _lastStepTime; }
    /// How far from the last step towards the next the world is shown now, in steps, as interpolating bodies show it.
    float ShownShare() const;

    /// For probes. The layers that `layer` makes contacts with.
    LayerMask CollidesWith(int layer) {
        if (!_matrix) ReadMatrix();
        return (*_matrix)[layer];
    }
    /// For probes: the layers that have colliders in this step's grids. Another layer has nothing to meet.
    LayerMask FilledLayers() const { return _filled; }
    /// For probes: the colliders of `layer` whose bounds, as this step found them, overlap `bounds`.
    template <class Visitor>
    void ForEachInGrid(int layer, const Bounds& bounds, Visitor visit) {
        _grids[layer].ForEachOverlap({bounds.Min(), bounds.Max()}, [&](const FlatGrid::Entry& found) {
            _found = found.Id;
            visit(*_records[found.Id].Item);
        });
    }
    /// For probes: the boxes of `layer`'s grid as this step found them, in no set order.
    const std::vector<FlatGrid::Entry>& GridBoxes(int layer) { return _grids[layer].Entries(); }
    /// The collider's id as it stands now.
    static ColliderId IdOf(const Collider& collider) { return {collider._slot}; }
    /// For probes: a contact, if `probed`, standing as `solid` in this step, meets `other`; it is listed if so. Whether
    /// it does. `id` is `probed`'s, which this brings up to date. While nothing has been placed since the grids were
    /// filled, `other` as a grid found it needs no look at its object.
    bool Meet(Collider& probed, ColliderId& id, const Solid& solid, Collider& other);
    /// The body as its store's record holds it, read without a look at the body itself while `id` stands; `id` is
    /// brought up to date. False while the body is not on the steps (disabled or resting).
    BodyInWorld Find(const Rigidbody& body, BodyId& id) {
        if (_own.Holds(body, id)) return _own.At(id.Place);
        for (BodyStore* store : _stores) {
            if (store->Holds(body, id)) return store->At(id.Place);
        }
        return _own.Find(body, id);
    }

    /// Oldest first. `visit` must not enable or disable anything.
    template <class Visitor>
    void ForEachCollider(LayerMask mask, Visitor visit) const {
        // The layers that the last step found spare most objects a look, while no object has changed its layer since.
        const bool layersHold = SceneObject::LayersEpoch() == _layersAt;
        for (const Listed& listed : _colliders) {
            if ((layersHold ? (listed.Layers & mask).Bits : listed.Item != nullptr) &&
                mask.Contains(listed.Object->Layer())) {
                visit(*listed.Item);
            }
        }
    }

private:
    friend class Rigidbody;

    static EngineLocal<PhysicsWorld> current;

    /// All that a step reads of an enabled collider, so that one that moves or stands in a contact costs a look at its
    /// record and its object alone: where it stands (not kept while it is probed), and what its contacts need. Its
    /// record keeps its slot while it is enabled, and is used again after. Two cache lines, the first of them all that
    /// comparing its shape needs, so that filling the grids and a probe's contact read the same two.
    struct alignas(64) Record {
        PlacedSolid Placed;
        Vector3 Center;               ///< The collider's, in its object's space.
        uint32_t ComponentsSeen = 0;  ///< On its object and its body's: a change means listeners may have come or gone.
        Collider* Item = nullptr;
        /// The object of its body, null when it has none. A collider's body is the first on the nearest object with
        /// one, so two colliders that find the same object find the same body.
        const SceneObject* BodyObject = nullptr;
        uint64_t Serial = 0;
        /// The low bits of SceneObject's components epoch when ComponentsSeen was last checked; 0 until it is checked.
        /// Only a record left unchecked for exactly a multiple of four billion changes could miss one.
        uint32_t ComponentsEpoch = 0;
        uint32_t ContactStep = 0;  ///< The last step that found it in a contact.
        uint32_t BodyEpoch = 0;
        bool IsTrigger = false;
        bool BodyKnown = false;        ///< BodyObject is found, as of BodyEpoch.
        bool HearsTriggers = false;    ///< Whether it has trigger listeners, as of ComponentsSeen.
        bool HearsCollisions = false;  ///< Whether it has collision listeners, as of ComponentsSeen.
    };
    static_assert(sizeof(Record) == 128);
    /// Removal leaves a gap, with no item and no layers, until the gaps are closed.
    struct Listed {
        Collider* Item = nullptr;
        const SceneObject* Object = nullptr;  ///< The collider's own.
        /// Its layer at the last step, which spares a query the look at most objects; every layer until its first,
        /// and while it is probed.
        LayerMask Layers;
        uint32_t Slot : 31 = 0;  ///< In _records and _places.
        /// Its probe finds its contacts: a step does not look at it at all, for there may be thousands.
        bool Probed : 1 = false;
    };
    static_assert(sizeof(Listed) == 24);
    /// A collider that a step searches, with what filling the grids reads of its entry in _colliders, so that the walk
    /// reads a dense list instead of entries spread among those of the probed colliders. Twelve bytes, its place in
    /// _colliders kept in a column beside it, read only as its layer changes and to find it.
#pragma pack(push, 4)
    struct Searched {
        const SceneObject* Object = nullptr;  ///< The collider's own; null once it has gone or become probed.
        uint32_t Slot : 26 = 0;
        /// The layer that its entry's Layers name, or UNKNOWN_LAYER while they name every layer.
        uint32_t Layer : 6 = UNKNOWN_LAYER;
    };
#pragma pack(pop)
    static constexpr uint32_t UNKNOWN_LAYER = 63;
    static_assert(Layers::COUNT <= UNKNOWN_LAYER && sizeof(Searched) == 12);
    /// Its colliders are enabled when it is found. One that leaves the world before the next step is held in _leaving,
    /// so that it is still there when that step tells the contact's end.
    /// Half a cache line: a step looks up thousands, and writes those that begin.
    struct Contact {
        uint64_t OlderSerial = 0;
        /// The newer collider's serial times two, and 1 for a trigger's contact: keys in order are serials in order,
        /// since no two contacts of a step are between the same two.
        uint64_t NewerKey = 0;
        Collider* Older = nullptr;
        Collider* Newer = nullptr;

        std::pair<uint64_t, uint64_t> Serials() const { return {OlderSerial, NewerKey >> 1}; }
        bool IsTrigger() const { return NewerKey & 1; }
        /// Neither collider has been disabled since.
        bool Stands() const;
    };
    static_assert(sizeof(Contact) == 32);

    void ReadMatrix();
    /// Steps the bodies of each store, the world's own first.
    void MoveBodies();
    /// Moves the body's record to the store that it now keeps it in.
    void Rekeep(Rigidbody& body);
    /// Closing them moves every collider after the first gap, which must then learn its place, so they are closed
    /// only once they are many.
    void CloseGaps();
    void FillGrids();
    void FindContacts(int layer, int otherLayer);
    /// Where it stands now.
    const Solid& SolidOf(const Listed& listed) { return SolidOf(_records[listed.Slot], *listed.Object); }
    const Solid& SolidOf(uint32_t slot) { return SolidOf(_colliders[_places[slot]]); }
    const Solid& SolidOf(Record& record, const SceneObject& object) {
        record.Item->Follow(record.Placed, object, record.Center);
        return record.Placed.Shape;
    }
    const SceneObject* BodyOf(Record& record);
    /// Asks its collider for its body, which costs no search once the collider has found it.
    void LearnBody(Record& record) const;
    /// Finds the listeners again if components have come or gone. `body` is its body's object, just asked for.
    void RefreshListeners(Record& record, const SceneObject* body) const;
    /// Whether the listeners that its collider holds now hear triggers, and collisions.
    static void HearListeners(Record& record);
    /// For two that overlap: lists their contact, unless they are parts of one body or neither hears it. Whether it
    /// did. Overlapping is the same test either way round, so a caller may ask it before it knows which is older.
    bool ListContact(Record& older, Record& newer);
    /// A contact of this step: one that the last step had goes on where it lies, and a new one waits in _entered.
    void Found(const Contact& contact);
    /// Tells the ends and then the beginnings, and leaves this step's contacts in _contacts.
    void AnnounceChanges();
    static void AnnounceEnter(const Contact& contact, Collider& collider, Collider& other);
    static void AnnounceExit(Collider& collider, Collider& other);

    std::vector<Listed> _colliders;
    /// Kept apart from _colliders, which many colliders of probes join and leave, so that closing its gaps moves
    /// little.
    std::vector<Record> _records;
    /// By slot, the place of each enabled collider in _colliders, so that closing the gaps writes to no collider.
    std::vector<uint32_t> _places;
    std::vector<uint32_t> _freeSlots;
    size_t _gaps = 0;  ///< In _colliders.
    /// In the order of their places in _colliders, those that are not probed, and so all that a step searches: the
    /// probed ones, which may be thousands, are not even passed over. Those that have gone or become probed since stay
    /// among them, with no object, until the gaps are closed.
    std::vector<Searched> _searched;
    std::vector<uint32_t> _searchedPlaces;  ///< Beside _searched: the place of each in _colliders, in order.
    /// Where among _searched the one for `place` lies, or their count.
    size_t FindSearched(uint32_t place) const;
    BodyStore _own;                   ///< Of every body that keeps its record in no owner's store.
    std::vector<BodyStore*> _stores;  ///< The owners', in the order added.
    std::vector<ContactProbe*> _probes;
    uint64_t _lastSerial = 0;
    uint32_t _bodyEpoch = 0;  ///< Raised by the destruction of any body.
    uint32_t _found = 0;      ///< The slot of the collider that ForEachInGrid last handed to its visitor.
    double _lastStepTime = 0;
    bool _interpolating = false;
    std::optional<std::array<LayerMask, Layers::COUNT>> _matrix;
    std::array<FlatGrid, Layers::COUNT> _grids;
    LayerMask _filled;  ///< Whose grids hold anything in this step.
    /// SceneObject's placement epoch when the grids were filled. While it stands, the placing of each collider in
    /// them is where it stands.
    uint64_t _filledAt = 0;
    uint64_t _layersAt = 0;  ///< SceneObject's layers epoch when the grids were filled.
    /// By serials: the last step's while a step searches, then this step's. One that goes on is only marked where it
    /// lies, so that a step writes the contacts that begin alone.
    std::vector<Contact> _contacts;
    std::vector<uint8_t> _goesOn;    ///< Beside _contacts: found again in the step that searches.
    std::vector<Contact> _entered;   ///< This step's that the last did not have, in the order found.
    std::vector<size_t> _enteredAt;  ///< Where they lie among this step's contacts, in order.
    uint32_t _steps = 0;             ///< Begun; it may wrap.
    /// Removed since the last step began while in its contacts, whose ends the next step tells, maybe after the frame
    /// has freed what was destroyed. The contacts themselves hold none, so that one that goes on costs no count of
    /// references.
    std::vector<Ref<Collider>> _leaving;
    std::vector<Ref<Collider>> _leftBefore;  ///< Removed before this step began, let go at its end.
};

}  // namespace Engine
