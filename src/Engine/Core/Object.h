#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

class Object;
class Type;

/// A described value whose type is known only at run time.
struct Instance {
    const Type* Description = nullptr;  ///< Null for an object whose class does not describe itself.
    void* Address = nullptr;
};

/// Names an object without keeping it: a place in the table of objects, and which of that place's tenants is meant.
struct ObjectId {
    uint32_t Slot = 0;
    uint32_t Generation = 0;

    /// The object, or null once it has been destroyed or freed.
    Object* Find() const;
    bool IsAlive() const;
    bool operator==(const ObjectId&) const = default;
};

/// The base of everything that has identity. Make one with New<T>(), own it with Ref<T>, observe it with Weak<T>.
/// It is freed at the end of the frame in which its last Ref went, so `this` is good until you next wait.
/// Interfaces, and the classes that may implement one, derive from it virtually. Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Identity() const { return _identity; }
    bool IsDestroyed() const { return _destroyed; }

    /// The short name of the object's run-time class.
    const std::string& TypeName() const;
    /// How logs refer to the object.
    virtual std::string ToString() const { return TypeName(); }
    /// The object's described fields; see REFLECTED.
    virtual Instance Reflect() const { return {}; }

    /// Objects that have been made and not freed yet.
    static size_t LiveCount();
    /// "12 SceneObject, 3 Wallet": what is alive, for hunting down a cycle.
    static std::string DescribeLive();
    /// Frees every object that has lost its last Ref. The frame does this last; nothing else may.
    static void FreeReleased();

protected:
    /// From now on every handle to the object tests false.
    void MarkDestroyed();

private:
    friend struct ObjectAccess;

    ObjectId _identity;
    uint32_t _owners = 0;
    bool _constructed = false;  ///< A Ref that comes and goes inside the constructor must not free the object.
    bool _released = false;
    bool _destroyed = false;  ///< As its identity says, but without a look in the table.
};

/// What the handles need of an object's insides.
struct ObjectAccess {
    struct Slot {
        Object* Tenant;
        uint32_t Generation;
    };
    /// Slot 0 never has a tenant, so an empty id needs no test of its own.
    static Slot* Slots;

    static void Retain(Object& object) { ++object._owners; }
    /// How many Refs hold it.
    static uint32_t Owners(const Object& object) { return object._owners; }
    static void Release(Object& object) {
        if (--object._owners == 0) QueueForFreeing(object);
    }
    static void MarkConstructed(Object& object) { object._constructed = true; }
    static void QueueForFreeing(Object& object);
};

inline bool ObjectId::IsAlive() const {
    return ObjectAccess::Slots[Slot].Generation == Generation;
}

inline Object* ObjectId::Find() const {
    return IsAlive() ? ObjectAccess::Slots[Slot].Tenant : nullptr;
}

}  // namespace Engine
