/*
 * Copies object trees in three steps: DetachedCopy builds the copy switched off, Place puts it
 * into a scene, and SetActive wakes it last. The Instantiate overloads run all three,
 * InstantiateInactive stops before waking, and PlaceCopy does the last two for a copy made
 * earlier.
 */
#include "Engine/Scene/Instantiate.h"

#include <algorithm>

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/TreeBuilder.h"

namespace Engine {

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    SceneObject& copy = InstantiateInactive(original, parent);
    copy.SetActive(original.ActiveSelf());
    return copy;
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent) {
    SceneObject& copy = InstantiateInactive(original, parent);
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    // Activated after placing, so that hooks that run on waking see the final position and
    // rotation.
    copy.SetActive(original.ActiveSelf());
    return copy;
}

namespace {

void CheckParent(const SceneObject* parent) {
    if (parent && !parent->GetScene()) throw Exception("{} is in no scene and can take no copy", parent->Path());
}

void Place(SceneObject& copy, SceneObject* parent) {
    TreeBuilder::Place(copy, parent, parent ? *parent->GetScene() : Scene::Active());
}

}  // namespace

SceneObject& InstantiateInactive(const SceneObject& original, SceneObject* parent) {
    // Checked before copying, so a bad parent costs no copy.
    CheckParent(parent);
    const Ref<SceneObject> copy = DetachedCopy(original);
    Place(*copy, parent);
    return *copy;
}

Ref<SceneObject> DetachedCopy(const SceneObject& original) {
    const Ref<SceneObject> copy = TreeBuilder::Copy(original);
    // Switched off while still outside a scene, so that entering one does not wake it.
    copy->SetActive(false);
    return copy;
}

SceneObject& PlaceCopy(SceneObject& copy, const Vector3& position, const Quaternion& rotation, bool active,
                       SceneObject* parent) {
    CheckParent(parent);
    if (copy.GetScene()) throw Exception("{} is in a scene already", copy.Path());
    Place(copy, parent);
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    copy.SetActive(active);
    return copy;
}

Component& CounterpartOf(const Component& original, SceneObject& copy) {
    const std::vector<Ref<Component>>& components = original.Owner().Components();
    // Matches by position in the component list: the original's third component gives index 2 in
    // the copy. An index beyond the copy's list throws.
    return *copy.Components().at(std::find(components.begin(), components.end(), &original) - components.begin());
}

}  // namespace Engine
