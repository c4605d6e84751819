/*
 * Brings further scenes into a screen's scene, and hands components found on root objects to
 * callbacks. LoadAdditionalScenes starts all named scenes together, then awaits them in list
 * order, running the loaders on their roots before each merge; scenes from definitions follow one
 * at a time. The getter acts once, in either the awake or the start pass, and drops its callbacks
 * if it is destroyed first.
 */
#include "Korrin/View/Screens/AdditionalScenes.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenDetail.h"

namespace Korrin {

REFLECT(AdditionalScenesLoader, Component) {
    FIELD(_AdditionalScenes);
    FIELD(_AdditionalSceneDefinitions);
    FIELD(_DestroyObjectWhenDone);
}

REFLECT(AdditionalSceneRootComponentGetter, Component) {
    FIELD(_InvokeOnStart);
    FIELD(_Priority);
}

namespace {

/// However its load ends, an additional scene is not left open by itself.
void MergeOrDrop(const Weak<Scene>& scene, const Weak<Scene>& destination) {
    // When the destination has gone meanwhile, the scene is unloaded instead of merged.
    if (scene) destination ? scene->MergeInto(*destination) : scene->Unload();
}

/// A load that nobody waits for any more: its scene goes where the others went, once it is open.
Task<> DropWhenLoaded(Task<Weak<Scene>> operation, Weak<Scene> destination) {
    // Both parameters are taken by value, so this coroutine owns the load even after the loader's
    // list has been emptied.
    MergeOrDrop(co_await operation, destination);
}

}  // namespace

Task<> AdditionalScenesLoader::LoadAdditionalScenes(Weak<Scene> destinationScene, ScreenParams paramList) {
    // Held in a local, so the checks after an await need nothing from this component, which may
    // have been destroyed meanwhile.
    const CancellationToken token = DestroyToken();
    _loadOperations.clear();
    for (const std::string& name : _AdditionalScenes) {
        _loadOperations.emplace_back(Scene::LoadAsync(LegacyScreenDetail::FindSceneKey(name), LoadSceneMode::Additive));
    }
    // Should one of them fail, those still under way are not left open either.
    const ScopeExit dropRest([this, destinationScene] {
        // After a full run every slot is empty and nothing happens. If the second of three loads
        // throws, the first is already merged, the second slot is empty, and only the third is
        // passed on.
        for (std::optional<Task<Weak<Scene>>>& operation : std::exchange(_loadOperations, {})) {
            if (operation) DropWhenLoaded(std::move(*operation), destinationScene);
        }
    });
    for (std::optional<Task<Weak<Scene>>>& operation : _loadOperations) {
        // The slot is emptied before the wait, so a load that throws here is not awaited again by
        // dropRest.
        const Weak<Scene> scene = co_await *std::exchange(operation, std::nullopt);
        // Merges at the end of the iteration, because the nested loaders are looked for on this
        // scene's own roots. It also runs when one of them throws.
        const ScopeExit merge([&] { MergeOrDrop(scene, destinationScene); });
        for (const Weak<IAdditionalSceneLoader>& nested : ComponentsOnRoots<IAdditionalSceneLoader>(*scene)) {
            co_await nested->LoadAdditionalScenes(destinationScene, {});
            token.ThrowIfCanceled();
        }
    }
    for (const Ref<ScreenDefinition>& definition : _AdditionalSceneDefinitions) {
        MergeOrDrop(co_await definition->LoadScene(LoadSceneMode::Additive), destinationScene);
        token.ThrowIfCanceled();
    }
    OnSceneLoadingComplete(paramList);
    _DestroyObjectWhenDone ? Owner().Destroy() : DestroyComponent();
}

AdditionalSceneRootComponentGetter& AdditionalSceneRootComponentGetter::Create(
    Scene& parentScene, bool invokeOnStart, int priority, std::unique_ptr<Korrin::ComponentTypeGetter<>> getter) {
    SceneObject& object = SceneObject::Create("ComponentGetter");
    object.MoveToScene(parentScene);
    auto& component = object.AddComponent<AdditionalSceneRootComponentGetter>();
    component._InvokeOnStart = invokeOnStart;
    component._Priority = priority;
    component.ComponentTypeGetter = std::move(getter);
    return component;
}

void AdditionalSceneRootComponentGetter::OnScreenAwake(BaseScreenController&) {
    // In this pass, listeners with a higher priority number have not had their OnScreenAwake yet.
    if (!_InvokeOnStart) Invoke();
}

void AdditionalSceneRootComponentGetter::OnScreenStart(BaseScreenController&) {
    if (_InvokeOnStart) Invoke();
}

void AdditionalSceneRootComponentGetter::Invoke() {
    DestroyComponent();
    // Moving the getter into a local lets it run once at most and keeps it alive while its
    // callback runs.
    if (const auto getter = std::exchange(ComponentTypeGetter, nullptr)) getter->Invoke(*Owner().GetScene());
}

void AdditionalSceneRootComponentGetter::OnDestroy() {
    if (const auto getter = std::exchange(ComponentTypeGetter, nullptr)) getter->Dispose();
}

}  // namespace Korrin
