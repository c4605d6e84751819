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

    struct Member {
        Weak<SceneObject> Instance;
        uint64_t TemplateKey = 0;
        std::vector<Weak<IPooledObject>> Listeners;
        bool Spawned = false;
    };

    void OnWake() override;
    void OnDestroy() override;
    int Count(bool spawned) const;
    SceneObject& Make(const SceneObject& original);
    SceneObject* TakeParked(const SceneObject& original);
    void Tell(const SceneObject& instance, void (IPooledObject::*hook)());

    std::string _PoolName;
    std::vector<TemplatePool> _TemplatePools;

    OrderedMap<uint64_t, Shelf> _shelves;   ///< Parked instances, by their template's identity.
    OrderedMap<uint64_t, Member> _members;  ///< By the instance's identity.
    size_t _sweepAt = 64;
};

}  // namespace Engine
