#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Engine/Core/Object.h"
#include "Engine/Core/TypeName.h"

namespace Engine {

template <class T>
class Ref;
template <class T>
class Weak;

namespace Detail {
[[noreturn]] void ThrowMissingObject(std::string_view typeName);

/// Holds for T itself even while it is only forward-declared.
template <class From, class To>
concept Upcasts = std::is_same_v<From, To> || std::is_convertible_v<From*, To*>;

/// What one kind of cast answered last: for objects whose `Object` part has that virtual table, the distance from it
/// to their T. The table tells the class apart, and where in it the `Object` lies, so the distance is always the same.
struct CastMemo {
    static constexpr std::ptrdiff_t NOT_ONE = PTRDIFF_MIN;
    const void* Table = nullptr;
    std::ptrdiff_t Offset = NOT_ONE;
};

/// The address of the object's virtual table: the first word of a polymorphic class with no base.
inline const void* VirtualTableOf(const Object& object) {
    const void* table = nullptr;
    std::memcpy(&table, static_cast<const void*>(&object), sizeof table);
    return table;
}

/// Asks `cast` only the first time that this thread meets the pair of target and table.
CastMemo RecallCast(const std::type_info& target, const void* table, Object& object, void* (*cast)(Object&));

/// `dynamic_cast`, remembered. The scene asks the same few classes the same question thousands of times a frame, and
/// each time the library walks the class tree and compares type names letter by letter; a class's layout never changes.
template <class T>
T* CachedCast(Object* object) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Object>) {
        return object;
    } else {
        if (!object) return nullptr;
        thread_local constinit CastMemo memo;
        if (const void* table = VirtualTableOf(*object); table != memo.Table) {
            memo =
                RecallCast(typeid(T), table, *object, [](Object& asked) -> void* { return dynamic_cast<T*>(&asked); });
        }
        if (memo.Offset == CastMemo::NOT_ONE) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(object) + memo.Offset);
    }
}
}  // namespace Detail

/// Owns an object. It tests false once the object has been destroyed, but can still be read through.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <Detail::Upcasts<T> U>
    Ref(U* pointer) : Ref(pointer, pointer) {}
    template <Detail::Upcasts<T> U>
    Ref(const Ref<U>& other) : Ref(other._pointer, other._object) {}
    template <Detail::Upcasts<T> U>
    Ref(const Weak<U>& other) : Ref(other.Get(), other.Identity().Find()) {}
    Ref(const Ref& other) : Ref(other._pointer, other._object) {}
    Ref(Ref&& other) noexcept
        : _pointer(std::exchange(other._pointer, nullptr)), _object(std::exchange(other._object, nullptr)) {}
    ~Ref() {
        if (_object) ObjectAccess::Release(*_object);
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(_pointer, other._pointer);
        std::swap(_object, other._object);
        return *this;
    }

    explicit operator bool() const { return _object && !_object->IsDestroyed(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!_pointer) Detail::ThrowMissingObject(FullTypeName<T>());
        return *_pointer;
    }

    /// The object, destroyed or not; null when there never was one.
    T* Get() const { return _pointer; }
    Object* AsObject() const { return _object; }
    ObjectId Identity() const { return _object ? _object->Identity() : ObjectId{}; }

private:
    template <class>
    friend class Ref;

    Ref(T* pointer, Object* object) : _pointer(pointer), _object(object) {
        if (_object) ObjectAccess::Retain(*_object);
    }

    T* _pointer = nullptr;
    Object* _object = nullptr;  ///< Kept beside the pointer so that T may be only forward-declared.
};

/// Observes an object. It tests false, and `->` throws, once the object has been destroyed or freed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    template <Detail::Upcasts<T> U>
    Weak(U* pointer) : _pointer(pointer), _id(pointer ? static_cast<Object*>(pointer)->Identity() : ObjectId{}) {}
    template <Detail::Upcasts<T> U>
    Weak(const Ref<U>& other) : _pointer(other.Get()), _id(other.Identity()) {}
    template <Detail::Upcasts<T> U>
    Weak(const Weak<U>& other) : _pointer(other.Get()), _id(other.Identity()) {}

    explicit operator bool() const { return _id.IsAlive(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!_id.IsAlive()) Detail::ThrowMissingObject(FullTypeName<T>());
        return *_pointer;
    }

    /// The object, or null when it is gone.
    T* Get() const { return _id.IsAlive() ? _pointer : nullptr; }
    Object* AsObject() const { return _id.Find(); }
    ObjectId Identity() const { return _id; }

private:
    T* _pointer = nullptr;
    ObjectId _id;
};

namespace Detail {
template <class>
inline constexpr bool IS_HANDLE = false;
template <class T>
inline constexpr bool IS_HANDLE<Ref<T>> = true;
template <class T>
inline constexpr bool IS_HANDLE<Weak<T>> = true;
}  // namespace Detail

/// A Ref or a Weak.
template <class H>
concept AnyHandle = Detail::IS_HANDLE<H>;

/// Handles compare by identity, with each other and with pointers, whatever their types.
template <AnyHandle A, AnyHandle B>
bool operator==(const A& a, const B& b) {
    return a.Identity() == b.Identity();
}

template <AnyHandle H>
bool operator==(const H& handle, const Object* object) {
    return object ? handle.Identity() == object->Identity() : !handle;
}

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    ObjectAccess::MarkConstructed(*object);
    return object;
}

/// The object as a T, or nothing when it is not one.
template <class T, class U>
Ref<T> Cast(const Ref<U>& handle) {
    return Detail::CachedCast<T>(handle.AsObject());
}

template <class T, class U>
Weak<T> Cast(const Weak<U>& handle) {
    return Detail::CachedCast<T>(handle.AsObject());
}

template <class T>
T* Cast(Object* object) {
    return Detail::CachedCast<T>(object);
}

template <class T>
const T* Cast(const Object* object) {
    return Detail::CachedCast<T>(const_cast<Object*>(object));
}

}  // namespace Engine

template <Engine::AnyHandle H>
struct std::hash<H> {
    size_t operator()(const H& handle) const { return handle.Identity().Slot; }
};
