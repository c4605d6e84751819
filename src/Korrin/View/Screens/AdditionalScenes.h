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
};

/// Looks for the first T on a scene's root objects and tells one of its two lists what it found.
template <class T>
class ComponentTypeGetter {
public:
    explicit ComponentTypeGetter(const Action<T&>& onAvailableCallback, const Action<>& onNotFoundCallback = {}) {
        OnAvailableEvent.Add(onAvailableCallback);
        if (onNotFoundCallback) OnNotFoundEvent.Add(onNotFoundCallback);
    }

    void Invoke(const Scene& scene) const {
        const std::vector<Weak<T>> found = ComponentsOnRoots<T>(scene);
        found.empty() ? OnNotFoundEvent() : OnAvailableEvent(*found.front());
    }
    void Dispose() {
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

    /// With `invokeOnStart` it waits until every listener has had its first pass.
    template <class T>
    static AdditionalSceneRootComponentGetter& Create(Scene& parentScene, Action<T&> onAvailable,
                                                      Action<> onNotFound = {}, bool invokeOnStart = false,
                                                      int priority = DEFAULT_PRIORITY) {
        auto getter = std::make_shared<ComponentTypeGetter<T>>(onAvailable, onNotFound);
        return Create(parentScene, invokeOnStart, priority, [getter](const Scene& scene) {
            getter->Invoke(scene);
            getter->Dispose();
        });
    }

    int GetScreenPreparePriority() const override { return _Priority; }
    void OnScreenAwake(BaseScreenController& screenController) override;
    void OnScreenStart(BaseScreenController& screenController) override;

private:
    using AnyGetter = std::function<void(const Scene&)>;

    static AdditionalSceneRootComponentGetter& Create(Scene& parentScene, bool invokeOnStart, int priority,
                                                      AnyGetter getter);
    void Invoke();

    bool _InvokeOnStart = false;
    int _Priority = DEFAULT_PRIORITY;
    AnyGetter _getter;
};

}  // namespace Korrin
