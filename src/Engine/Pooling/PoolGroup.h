#pragma once

#include <string>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Scene/Component.h"
#include "Engine/Signals/Signal.h"

namespace Engine {

/// A component on the root of a pooled object that wants to know when it is handed out and taken back.
class IPooledObject : public virtual Object {
public:
    /// Just before the object is deactivated.
    virtual void OnDespawned() = 0;
    /// When the object has been placed and activated.
    virtual void OnSpawned() = 0;
};

/// Asks a group for the instances of one template ahead of their use.
struct TemplatePool {
    REFLECTED_STRUCT(TemplatePool);

    Ref<SceneObject> Template;
    int PreloadAmount = 0;
};

/// A named set of reusable objects, by template. Parked instances lie below the group's object and are never culled;
/// every instance, parked or not, is destroyed with the group.
class PoolGroup final : public Component {
    REFLECTED(PoolGroup);

public:
    /// Raised when any group wakes and is destroyed, for whoever keeps a register of them.
    static Signal<PoolGroup&>& WokeSignal();
    static Signal<PoolGroup&>& DestroyedSignal();

    /// The authored name, or else its object's.
    const std::string& PoolName() const { return _PoolName.empty() ? Owner().Name() : _PoolName; }

    /// Makes parked instances until the template has that many, in use or not.
    void AddTemplatePool(const TemplatePool& pool);
    /// The authored options, one per template.
    const std::vector<TemplatePool>& TemplatePools() const { return _TemplatePools; }

    /// An active instance with the template's scale, placed in the world. Without a parent it stays below the group.
    SceneObject& Spawn(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                       SceneObject* parent = nullptr);
    template <std::derived_from<Component> T>
    T& Spawn(const T& original, const Vector3& position, const Quaternion& rotation, SceneObject* parent = nullptr) {
        return *Spawn(original.Owner(), position, rotation, parent).template GetComponent<T>();
    }

    /// Takes an instance back. One that is parked or destroyed already is left alone; a stranger logs an error.
    void Despawn(SceneObject& instance);
    void DespawnAll();

    bool IsSpawned(const SceneObject& instance) const;
    int SpawnedCount() const { return Count(true); }
    int ParkedCount() const { return Count(false); }

private:
    using Shelf = std::vector<Weak<SceneObject>>;

    /// One line of the members' list, which a launch and a return each read once: the instance carries its place in
    /// the list, and the first listener, which most instances have at most, lies here.
    struct alignas(64) Member {
        Weak<SceneObject> Instance;
        Weak<IPooledObject> FirstListener;
        std::vector<Weak<IPooledObject>> MoreListeners;
        uint32_t Shelf = 0;  ///< Of its template, in `_shelves`.
        bool Spawned = false;

        size_t ListenerCount() const { return FirstListener.Identity().Slot == 0 ? 0 : 1 + MoreListeners.size(); }
        const Weak<IPooledObject>& Listener(size_t index) const {
            return index == 0 ? FirstListener : MoreListeners[index - 1];
        }
    };
    static_assert(sizeof(Member) == 64);

    void OnWake() override;
    void OnDestroy() override;
    int Count(bool spawned) const;
    /// Its entry, or null for an instance that another group, or none, made.
    const Member* MemberOf(const SceneObject& instance) const;
    Member* MemberOf(const SceneObject& instance) {
        return const_cast<Member*>(std::as_const(*this).MemberOf(instance));
    }
    /// The place in `_shelves` of the template's shelf, which is made if need be.
    uint32_t ShelfOf(const SceneObject& original);
    Shelf& ShelfAt(uint32_t place) { return (_shelves.begin() + place)->second; }
    SceneObject& Make(const SceneObject& original);
    SceneObject* TakeParked(const SceneObject& original);
    void Tell(const SceneObject& instance, void (IPooledObject::*hook)());

    std::string _PoolName;
    std::vector<TemplatePool> _TemplatePools;

    OrderedMap<uint64_t, Shelf> _shelves;  ///< Parked instances, by their template's identity.
    std::vector<Member> _members;          ///< In the order made; each instance knows its place.
    size_t _sweepAt = 64;
};

}  // namespace Engine
