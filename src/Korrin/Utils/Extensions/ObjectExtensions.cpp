/*
 * Finds objects by path, walks hierarchies, and looks up or adds components by runtime type. A
 * path search splits the text into names once, then descends from each root of a scene, one name
 * per level; the search over scenes repeats this until one gives a hit. Activity is not checked on
 * the way, so switched-off objects are found too.
 */
#include "Korrin/Utils/Extensions/ObjectExtensions.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Korrin {

REFLECT(ObjectTag, Component) {
    FIELD(Tag);
}

inline namespace Core {
inline namespace ExtensionMethods {
namespace ObjectExtensions {

Component& GetOrAddComponent(SceneObject& object, const Type& type) {
    for (const Ref<Component>& component : object.Components()) {
        if (type.IsInstance(component.AsObject())) return *component;
    }
    Component& added = *Cast<Component>(type.Create());
    object.Attach(&added);
    return added;
}

// An object may carry several tags; one exact, case-sensitive match is enough.
bool HasTag(const SceneObject& object, std::string_view tag) {
    return std::ranges::any_of(object.GetComponents<ObjectTag>(), [tag](ObjectTag* own) { return own->Tag == tag; });
}

void SetLayer(SceneObject& object, int layer, bool includeChildren) {
    if (!includeChildren) return object.SetLayer(layer);
    // The walk includes inactive objects by default, so switched-off children change layer too.
    RunOnChildrenRecursive(&object, [layer](SceneObject& each) { each.SetLayer(layer); });
}

void RunOnChildrenRecursive(SceneObject* object, const std::function<void(SceneObject&)>& action, Inactive inactive) {
    // Without the inactive ones, an object that is switched off, or sits under one that is, is left out with all
    // below it.
    if (!object || (inactive == Inactive::Skip && !object->ActiveInHierarchy())) return;
    // The children are copied before the action runs, so it may add or move them without upsetting
    // the loop; a child it adds is not visited.
    const std::vector<Ref<SceneObject>> children = object->Children().ToVector();
    action(*object);
    for (const Ref<SceneObject>& child : children) RunOnChildrenRecursive(child.Get(), action, inactive);
}

SceneObject* FindIncludingInactiveInAnyOpenedScene(std::string_view path) {
    for (const Ref<Scene>& scene : Scene::All()) {
        if (SceneObject* found = FindIncludingInactiveInScene(path, scene.Get())) return found;
    }
    return nullptr;
}

SceneObject* FindIncludingInactiveInScene(std::string_view path, const Scene* scene) {
    if (path.empty() || !scene) return nullptr;
    // Just one leading separator is dropped: "/Root/Child" and "Root/Child" both give {"Root",
    // "Child"}. A trailing one leaves an empty last name to match.
    if (std::ranges::count(PATH_SEPARATORS, path.front())) path.remove_prefix(1);
    std::vector<std::string> segments(1);
    for (const char letter : path) {
        if (std::ranges::count(PATH_SEPARATORS, letter)) {
            segments.emplace_back();
        } else {
            segments.back() += letter;
        }
    }
    for (const Ref<SceneObject>& root : scene->Roots()) {
        if (SceneObject* found = FindAnywhereWithPath(*root, segments)) return found;
    }
    return nullptr;
}

SceneObject* FindIncludingInactiveInScene(std::string_view path, std::string_view sceneKey) {
    return sceneKey.empty() ? nullptr : FindIncludingInactiveInScene(path, Scene::Find(sceneKey));
}

SceneObject* FindAnywhereWithPath(SceneObject& object, std::span<const std::string> segments, size_t depth) {
    if (depth >= segments.size() || object.Name() != segments[depth]) return nullptr;
    if (depth + 1 == segments.size()) return &object;
    // Siblings may share a name, so a branch that fails lower down does not end the search: of two
    // "Panel" children, the second is still tried when the first holds no "Button".
    for (const Ref<SceneObject>& child : object.Children()) {
        if (SceneObject* found = FindAnywhereWithPath(*child, segments, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace ObjectExtensions
}  // namespace ExtensionMethods
}  // namespace Core

}  // namespace Korrin
