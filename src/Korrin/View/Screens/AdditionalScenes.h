#pragma once

#include "Korrin/View/Screens/SceneRoots.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {

class ScreenDefinition;

/// Merges further scenes into a screen's scene before its controller is looked for, and then removes itself.
class AdditionalScenesLoader : public Component, public IAdditionalSceneLoader {
    REFLECTED(AdditionalScenesLoader);

public:
    Task<> LoadAdditionalScenes(Weak<Scene> destinationScene, ScreenParams paramList) override;

protected:
    virtual void OnSceneLoadingComplete(const ScreenParams& paramList) {}

private:
    std::vector<std::string> _AdditionalScenes;  ///< Keys or names. Loaders in these scenes run too.
    std::vector<Ref<ScreenDefinition>> _AdditionalSceneDefinitions;
    bool _DestroyObjectWhenDone = false;

    /// One for each of _AdditionalScenes, all started together, dropped as each scene is merged.
    std::vector<std::optional<Task<Weak<Scene>>>> _loadOperations;
};

template <class T = void>
class ComponentTypeGetter;

/// `ComponentTypeGetter<>`: a getter of any component type.
template <>
class ComponentTypeGetter<void> {
public:
    virtual ~ComponentTypeGetter() = default;
    virtual void Invoke(const Scene& scene) const = 0;
    virtual void Dispose() = 0;
};

/// Looks for the first T on a scene's root objects and tells one of its two lists what it found.
template <class T>
class ComponentTypeGetter final : public ComponentTypeGetter<> {
public:
    explicit ComponentTypeGetter(const Action<T&>& onAvailableCallback, const Action<>& onNotFoundCallback = {}) {
        OnAvailableEvent.Add(onAvailableCallback);
        if (onNotFoundCallback) OnNotFoundEvent.Add(onNotFoundCallback);
    }

    void Invoke(const Scene& scene) const override {
        const std::vector<Weak<T>> found = ComponentsOnRoots<T>(scene);
        found.empty() ? OnNotFoundEvent() : OnAvailableEvent(*found.front());
    }
    void Dispose() override {
        OnAvailableEvent.Clear();
        OnNotFoundEvent.Clear();
    }

    ListenerList<T&> OnAvailableEvent;
    ListenerList<> OnNotFoundEvent;
};

/// Hands a component of a root object to a callback when the screen of its scene is next prepared, once.
class AdditionalSceneRootComponentGetter final : public Component, public IOnScreenPrepareListener {
    REFLECTED(AdditionalSceneRootComponentGetter);

public:
    static constexpr int DEFAULT_PRIORITY = -10;

    template <class T>
    static AdditionalSceneRootComponentGetter& Create(Scene& parentScene, Action<T&> onAvailable,
                                                      Action<> onNotFound = {}) {
        return Create<T>(parentScene, false, std::move(onAvailable), std::move(onNotFound));
    }
    /// With `invokeOnStart` it waits until every listener has had its first pass.
    template <class T>
    static AdditionalSceneRootComponentGetter& Create(Scene& parentScene, bool invokeOnStart, Action<T&> onAvailable,
                                                      Action<> onNotFound = {}, int priority = DEFAULT_PRIORITY) {
        return Create(parentScene, invokeOnStart, priority,
                      std::make_unique<Korrin::ComponentTypeGetter<T>>(onAvailable, onNotFound));
    }

    /// Runs once, then the component goes.
    std::unique_ptr<Korrin::ComponentTypeGetter<>> ComponentTypeGetter;

    int GetScreenPreparePriority() const override { return _Priority; }
    void OnScreenAwake(BaseScreenController& screenController) override;
    void OnScreenStart(BaseScreenController& screenController) override;

private:
    static AdditionalSceneRootComponentGetter& Create(Scene& parentScene, bool invokeOnStart, int priority,
                                                      std::unique_ptr<Korrin::ComponentTypeGetter<>> getter);
    void Invoke();
    void OnDestroy() override;

    bool _InvokeOnStart = false;
    int _Priority = DEFAULT_PRIORITY;
};

}  // namespace Korrin
