/*
 * Keeps the list of open scenes and opens, loads, finds and unloads them. Load copies the asset's
 * tree, opens a scene, places the roots in it and only then wakes them. The active scene is a weak
 * handle that Active renews when it has lapsed, and the persistent scene stands outside the list,
 * so that loads and Find do not reach it. The async forms wait a frame and then do the plain call.
 */
#include "Engine/Scene/Scene.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Scene/TreeBuilder.h"
#include "Engine/Time/Time.h"

namespace Engine {
namespace {

struct OpenScenes {
    std::vector<Ref<Scene>> All;
    Weak<Scene> Active;
    Ref<Scene> Persistent;
    Signal<Scene&> Loaded;
    ThreadPriority BackgroundLoadingPriority = ThreadPriority::Normal;
};

EngineLocal<OpenScenes> scenes;

Scene& Open(std::string name, std::string key) {
    return *scenes->All.emplace_back(New<Scene>(name, key));
}

}  // namespace

Scene::Scene(std::string name, std::string key)
    : _name(std::move(name)), _key(std::move(key)), _openedAt(Time::GameTime()) {}

double Scene::Age() const {
    return Time::GameTime() - _openedAt;
}

Scene& Scene::Create(std::string name) {
    return Open(std::move(name), "");
}

Scene& Scene::Load(std::string_view key, LoadSceneMode mode) {
    const Ref<SceneAsset> asset = Assets::TryLoad<SceneAsset>(key);
    if (!asset) throw Exception("There is no scene '{}'", key);
    // The asset is found and copied before anything is unloaded, so a missing key leaves the open
    // scenes as they were.
    const Ref<SceneObject> holder = TreeBuilder::Copy(*asset->Prototype);

    if (mode == LoadSceneMode::Single) {
        while (!scenes->All.empty()) scenes->All.front()->Unload();
    }
    Scene& scene = Open(asset->AssetName(), std::string(key));
    // A separate vector, so that moving the roots out of the holder cannot disturb the loop.
    const std::vector<Ref<SceneObject>> roots = holder->Children().ToVector();
    for (const Ref<SceneObject>& root : roots) TreeBuilder::Place(*root, nullptr, scene);
    // Waking waits until all the roots are placed, so a hook can find objects under any of them.
    TreeBuilder::Awaken(roots);
    LoadedSignal().Dispatch(scene);
    return scene;
}

Task<Weak<Scene>> Scene::LoadAsync(std::string key, LoadSceneMode mode) {
    co_await NextFrame();
    co_return &Load(key, mode);
}

std::vector<Ref<Scene>> Scene::All() {
    return scenes->All;
}

ThreadPriority Scene::BackgroundLoadingPriority() {
    return scenes->BackgroundLoadingPriority;
}

void Scene::SetBackgroundLoadingPriority(ThreadPriority priority) {
    scenes->BackgroundLoadingPriority = priority;
}

Scene* Scene::Find(std::string_view nameOrKey) {
    for (const Ref<Scene>& scene : scenes->All) {
        // Scenes from Create have an empty key, which an empty search must not match.
        if (scene->_name == nameOrKey || (!nameOrKey.empty() && scene->_key == nameOrKey)) return scene.Get();
    }
    return nullptr;
}

Scene& Scene::Active() {
    // After the active scene is unloaded the oldest open one takes over; with none open, an empty
    // one is created.
    if (!scenes->Active) scenes->Active = scenes->All.empty() ? &Create("Untitled") : scenes->All.front().Get();
    return *scenes->Active;
}

Scene& Scene::Persistent() {
    if (!scenes->Persistent) scenes->Persistent = New<Scene>("Persistent", "");
    return *scenes->Persistent;
}

Signal<Scene&>& Scene::LoadedSignal() {
    return scenes->Loaded;
}

std::vector<Ref<SceneObject>> Scene::AllRoots() {
    std::vector<Ref<SceneObject>> roots;
    if (scenes->Persistent) roots = scenes->Persistent->_roots.ToVector();
    for (const Ref<Scene>& scene : scenes->All) roots.insert(roots.end(), scene->_roots.begin(), scene->_roots.end());
    return roots;
}

// Unload does not reset the Persistent handle; the loop ends because a handle to an unloaded scene
// tests false.
void Scene::UnloadAll() {
    // Newest first, since later scenes lean on the managers of earlier ones. A destroy hook may open another.
    while (!scenes->All.empty() || scenes->Persistent) {
        (scenes->All.empty() ? scenes->Persistent : scenes->All.back())->Unload();
    }
}

void Scene::MakeActive() {
    scenes->Active = this;
}

void Scene::MergeInto(Scene& destination) {
    if (&destination == this) return;
    // Walks a copy of the list, since each move takes a root out of _roots.
    for (const Ref<SceneObject>& root : ChildList(_roots)) root->MoveToScene(destination);
    Unload();
}

// Takes the front root anew each time, because destroying a root removes it from the list and its
// hooks may add others.
void Scene::Unload() {
    while (!_roots.empty()) _roots.front()->DestroyImmediately();
    std::erase(scenes->All, this);
    MarkDestroyed();
}

Task<> Scene::UnloadAsync() {
    co_await NextFrame();
    Unload();
}

}  // namespace Engine
