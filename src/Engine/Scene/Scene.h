#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Scene/SceneObject.h"
#include "Engine/Signals/Signal.h"
#include "Engine/Tasks/Task.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

/// The share of a frame that background loads may ask for. Scenes here load in one step on the main thread, so the
/// setting is kept for the loaders that set it and delays no load.
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

/// A group of root objects that are loaded and unloaded together. Once unloaded, every handle to it tests false.
class Scene final : public Object {
public:
    /// An empty scene beside those that are open.
    static Scene& Create(std::string name);
    /// Builds the scene with that content key and wakes its objects. Single mode first unloads every other scene.
    /// Throws, with nothing changed, when the content has no such scene.
    static Scene& Load(std::string_view key, LoadSceneMode mode);
    /// The same on the next frame.
    static Task<Weak<Scene>> LoadAsync(std::string key, LoadSceneMode mode);

    /// The open scenes, oldest first, without the persistent one.
    static std::vector<Ref<Scene>> All();
    /// By name or content key; null when no such scene is open.
    static Scene* Find(std::string_view nameOrKey);
    /// Where new root objects go.
    static Scene& Active();
    /// The scene that no load unloads; move a root here to keep it across scene loads.
    static Scene& Persistent();
    /// Raised when a loaded scene's objects have woken.
    static Signal<Scene&>& LoadedSignal();
    /// Every object in every scene that has a T, scene by scene and depth first.
    template <class T>
    static std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) {
        std::vector<T*> found;
        for (const Ref<SceneObject>& root : AllRoots()) {
            if (inactive == Inactive::Skip && !root->ActiveSelf()) continue;
            for (T* component : root->GetComponentsInChildren<T>(inactive)) found.push_back(component);
        }
        return found;
    }
    static std::vector<Ref<SceneObject>> AllRoots();
    static ThreadPriority BackgroundLoadingPriority();
    static void SetBackgroundLoadingPriority(ThreadPriority priority);
    /// Unloads everything, the persistent scene last; for the application's end.
    static void UnloadAll();

    /// For the engine; use Create or Load.
    Scene(std::string name, std::string key);

    /// For a loaded scene, the last word of its key.
    const std::string& Name() const { return _name; }
    const std::string& Key() const { return _key; }
    /// Game time since it was opened.
    double Age() const;
    std::string ToString() const override { return _name; }
    const ChildList& Roots() const { return _roots; }

    void MakeActive();
    /// Moves every root to `destination` and unloads this scene.
    void MergeInto(Scene& destination);
    /// Destroys its objects now.
    void Unload();
    /// The same on the next frame.
    Task<> UnloadAsync();

private:
    friend class SceneObject;

    std::string _name;
    std::string _key;
    double _openedAt;
    ChildList _roots;
};

}  // namespace Engine
