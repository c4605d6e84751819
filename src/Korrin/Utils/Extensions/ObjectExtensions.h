#pragma once

#include <functional>
#include <ranges>
#include <span>

#include "Engine/Scene/Scene.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Labels its object, for ObjectExtensions::TryGetComponentInChildrenWithTag.
class ObjectTag final : public Component {
    REFLECTED(ObjectTag);

public:
    std::string Tag;
};

/// Searches of the hierarchy, beyond SceneObject's own GetComponentInParent and GetComponentInChildren. Each takes an
/// object, or a component for its object. What finds nothing gives null.
inline namespace Core {
inline namespace ExtensionMethods {
namespace ObjectExtensions {

/// What a path in a scene is parted by, in either direction.
inline constexpr char PATH_SEPARATORS[] = {'/', '\\'};

inline const SceneObject& ObjectOf(const SceneObject& object) {
    return object;
}
inline const SceneObject& ObjectOf(const Component& component) {
    return component.Owner();
}

/// On the object or above it; the object's own first.
template <class T>
T* GetComponentInParent(const auto& holder, Inactive inactive = Inactive::Skip) {
    return ObjectOf(holder).template GetComponentInParent<T>(inactive);
}

template <class T>
T* GetComponentInParentExclusive(const auto& holder, Inactive inactive = Inactive::Skip) {
    const SceneObject* parent = ObjectOf(holder).Parent();
    return parent ? parent->GetComponentInParent<T>(inactive) : nullptr;
}

/// On the object or above it, active or not.
template <class T>
T* GetComponentInParents(const auto& holder) {
    return GetComponentInParent<T>(holder, Inactive::Include);
}

template <class T>
T* GetComponentInParentsExclusive(const auto& holder) {
    return GetComponentInParentExclusive<T>(holder, Inactive::Include);
}

/// The object's own, then those of its direct children.
template <class T>
std::vector<T*> GetComponentsUpToFirstChildren(const SceneObject& object) {
    std::vector<T*> found = object.GetComponents<T>();
    for (const Ref<SceneObject>& child : object.Children()) {
        for (T* component : child->GetComponents<T>()) found.push_back(component);
    }
    return found;
}

/// Adds the topmost T of every branch to `found`, and gives it back: one on the object itself hides all below it.
template <class T>
std::vector<T*>& GetTopComponentsInChildren(const auto& holder, std::vector<T*>& found) {
    const SceneObject& object = ObjectOf(holder);
    if (T* own = object.GetComponent<T>()) {
        found.push_back(own);
        return found;
    }
    for (const Ref<SceneObject>& child : object.Children()) GetTopComponentsInChildren<T>(*child, found);
    return found;
}
/// The same into a new list.
template <class T>
std::vector<T*> GetTopComponentsInChildren(const auto& holder) {
    std::vector<T*> found;
    return GetTopComponentsInChildren<T>(holder, found);
}

/// Looks for a BaseT, which may be an interface, and adds a T when there is none.
template <class BaseT, class T = BaseT>
BaseT& GetOrAddComponent(SceneObject& object, bool* newlyAdded = nullptr) {
    BaseT* found = object.GetComponent<BaseT>();
    if (newlyAdded) *newlyAdded = !found;
    return found ? *found : object.AddComponent<T>();
}
Component& GetOrAddComponent(SceneObject& object, const Type& type);

bool HasTag(const SceneObject& object, std::string_view tag);

// The engine's own look-ups up and down the hierarchy, for callers that expect a miss: null when there is no T.
template <class T>
T* TryGetComponentInParent(const auto& holder, Inactive inactive = Inactive::Skip) {
    return ObjectOf(holder).template GetComponentInParent<T>(inactive);
}
template <class T>
T* TryGetComponentInChildren(const auto& holder, Inactive inactive = Inactive::Skip) {
    return ObjectOf(holder).template GetComponentInChildren<T>(inactive);
}

template <class T>
T* TryGetComponentInChildrenWithTag(const auto& holder, std::string_view tag, Inactive inactive = Inactive::Skip) {
    for (T* component : ObjectOf(holder).template GetComponentsInChildren<T>(inactive)) {
        if (HasTag(component->Owner(), tag)) return component;
    }
    return nullptr;
}

void SetLayer(SceneObject& object, int layer, bool includeChildren);
/// The object and all below it, depth first. Nothing for a missing object.
void RunOnChildrenRecursive(SceneObject* object, const std::function<void(SceneObject&)>& action,
                            Inactive inactive = Inactive::Include);

template <std::ranges::range Objects>
void SetActive(const Objects& objects, bool active) {
    for (const auto& object : objects) object->SetActive(active);
}
/// Nothing for a missing list.
template <std::ranges::range Objects>
void SetActive(const Objects* objects, bool active) {
    if (objects) SetActive(*objects, active);
}

// A path begins at a root, and its names are parted by "/" or "\".
SceneObject* FindIncludingInactiveInAnyOpenedScene(std::string_view path);
SceneObject* FindIncludingInactiveInScene(std::string_view path, const Scene* scene);
SceneObject* FindIncludingInactiveInScene(std::string_view path, std::string_view sceneKey);
/// The step of a search at `object`, which is to bear the name of the segment at `depth`.
SceneObject* FindAnywhereWithPath(SceneObject& object, std::span<const std::string> segments, size_t depth = 0);

}  // namespace ObjectExtensions
}  // namespace ExtensionMethods
}  // namespace Core

/// Searches of a scene.
inline namespace Core {
inline namespace ExtensionMethods {
namespace SceneExtensionMethods {

template <class T>
T* TryGetComponentOnRootObject(const Scene& scene) {
    for (const Ref<SceneObject>& root : scene.Roots()) {
        if (T* found = root->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace SceneExtensionMethods
}  // namespace ExtensionMethods
}  // namespace Core

}  // namespace Korrin
