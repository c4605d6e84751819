#pragma once

#include <mutex>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Scene/Scene.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// The part of a Singleton that does not depend on its class.
class ABaseSingleton : public Component {
public:
    /// Destroys the component in such a way that GetInstance may make another.
    void DestroyTemporarily();

protected:
    /// What one class knows of its instance.
    struct Registry {
        Weak<ABaseSingleton> Instance;
        bool ApplicationIsQuitting = false;
    };

    static constexpr std::string_view MARK = "(singleton)";

    /// At the end of waking.
    virtual void Initialize() {}
    virtual Registry& GetRegistry() const = 0;

    void OnWake() override;
    void OnDestroy() override;
    /// Marks the object's name and keeps the object across scene loads.
    void Settle();

private:
    bool _temporaryDestroy = false;
};

inline namespace Utils {
/// A component of which there is one, made on demand and kept across scene loads. T is the deriving class.
/// Once its instance has been destroyed, which is taken for the application's end, no other is made.
template <class T>
class Singleton : public ABaseSingleton {
public:
    /// Never makes one.
    static Weak<T> Instance() { return static_cast<T*>(_registry->Instance.Get()); }

    static Weak<T> GetInstance() {
        if (_registry->ApplicationIsQuitting) {
            Debug::LogWarningFormat(
                "[Singleton] Instance '{0}' already destroyed on application quit. Won't create again - returning "
                "null.",
                ShortTypeName<T>());
            return nullptr;
        }
        // Held while the instance is found or made; the instance's own waking may ask for it again.
        const std::scoped_lock lock(_lock);
        if (Instance()) return Instance();

        const std::vector<T*> found = Scene::FindComponents<T>();
        T& instance =
            found.empty() ? SceneObject::Create(ShortTypeName<T>()).template AddComponent<T>() : *found.front();
        _registry->Instance = &instance;
        if (found.size() > 1) {
            // clang-format off
            Debug::LogError("[Singleton] Something went really wrong - there should never be more than 1 singleton! Reopening the scene might fix it.");
            // clang-format on
        } else {
            instance.Settle();
        }
        return &instance;
    }

private:
    Registry& GetRegistry() const final { return *_registry; }

    static inline EngineLocal<Registry> _registry;
    static inline std::recursive_mutex _lock;
};
}  // namespace Utils

}  // namespace Korrin
