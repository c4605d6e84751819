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
    copy.SetActive(original.ActiveSelf());
    return copy;
}

SceneObject& InstantiateInactive(const SceneObject& original, SceneObject* parent) {
    if (parent && !parent->GetScene()) throw Exception("{} is in no scene and can take no copy", parent->Path());
    const Ref<SceneObject> copy = TreeBuilder::Copy(original);
    copy->SetActive(false);
    TreeBuilder::Place(*copy, parent, parent ? *parent->GetScene() : Scene::Active());
    return *copy;
}

Component& CounterpartOf(const Component& original, SceneObject& copy) {
    const std::vector<Ref<Component>>& components = original.Owner().Components();
    return *copy.Components().at(std::find(components.begin(), components.end(), &original) - components.begin());
}

}  // namespace Engine
