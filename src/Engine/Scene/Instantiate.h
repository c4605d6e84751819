#pragma once

#include <concepts>

#include "Engine/Scene/Component.h"

namespace Engine {

/// Copies a template, or a live object, with everything below it. Described fields are copied, and references that
/// point inside the original point inside the copy. The copy keeps the original's local placement, becomes the last
/// child of `parent` or a root of the active scene, and if active wakes inside this call.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

/// The same, placed in the world before it wakes.
SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent = nullptr);

/// The same, but switched off: nothing wakes until the caller has set it up and called SetActive(true).
SceneObject& InstantiateInactive(const SceneObject& original, SceneObject* parent = nullptr);

/// The copy that Instantiate makes, switched off and in no scene yet, where it waits as a template does.
Ref<SceneObject> DetachedCopy(const SceneObject& original);
/// Moves such a copy into a scene as Instantiate does, placed in the world, and activates it if `active`.
SceneObject& PlaceCopy(SceneObject& copy, const Vector3& position, const Quaternion& rotation, bool active,
                       SceneObject* parent = nullptr);

/// The component of `copy` that stands for `original`, which sits on the object that was copied.
Component& CounterpartOf(const Component& original, SceneObject& copy);

/// Copies the object that a component sits on, and gives the copy's component.
template <std::derived_from<Component> T>
T& Instantiate(const T& original, SceneObject* parent = nullptr) {
    SceneObject& copy = InstantiateInactive(original.Owner(), parent);
    T& counterpart = static_cast<T&>(CounterpartOf(original, copy));
    copy.SetActive(original.Owner().ActiveSelf());
    return counterpart;
}

}  // namespace Engine
