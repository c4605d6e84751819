#pragma once

namespace Engine {

namespace Detail {
/// Has `reset(local)` called when the engine stops.
void TrackEngineLocal(void* local, void (*reset)(void*));
/// Destroys every engine-local value, newest first. False when there was none.
bool ResetEngineLocals();
}  // namespace Detail

/// A static variable that belongs to one run of the engine: made on first use, destroyed when the engine stops.
/// All mutable static state lives in one of these, which is why a process can start the game any number of times.
/// Main thread only.
template <class T>
class EngineLocal {
public:
    constexpr EngineLocal() = default;
    EngineLocal(const EngineLocal&) = delete;
    EngineLocal& operator=(const EngineLocal&) = delete;

    T& operator*() { return _value ? *_value : Create(); }
    T* operator->() { return &**this; }

    /// The value if it has been made; for destructors, which must not bring it back.
    T* IfMade() const { return _value; }

private:
    T& Create() {
        _value = new T();
        Detail::TrackEngineLocal(this, [](void* local) {
            T*& slot = static_cast<EngineLocal*>(local)->_value;
            T* value = slot;
            slot = nullptr;
            delete value;
        });
        return *_value;
    }

    T* _value = nullptr;
};

}  // namespace Engine
