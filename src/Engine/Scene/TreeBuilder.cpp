/*
 * Builds trees of objects in no scene, copies existing ones, and hands them to a scene in two
 * steps: Place, then Awaken. Copying takes two passes that share one cloner, first the objects and
 * empty components, then the fields.
 */
#include "Engine/Scene/TreeBuilder.h"

namespace Engine {

Ref<SceneObject> TreeBuilder::MakeObject(std::string name, SceneObject* parent) {
    const Ref<SceneObject> object = New<SceneObject>(std::move(name));
    object->Relocate(parent, nullptr);
    return object;
}

Ref<SceneObject> TreeBuilder::Copy(const SceneObject& original) {
    if (original.IsDestroyed()) throw Exception("{} has been destroyed and cannot be copied", original.Name());
    TreeBuilder builder;
    const Ref<SceneObject> copy = builder.CopyStructure(original, nullptr);
    // Fields wait until the whole tree has its counterparts: a parent's component may refer to a
    // child's, which CopyStructure makes later.
    for (const auto& [from, to] : builder._components)
        builder._cloner.CopyFields(from->Reflect(), to->Reflect().Address);
    return copy;
}

void TreeBuilder::Place(SceneObject& root, SceneObject* parent, Scene& scene) {
    root.Relocate(parent, &scene);
}

void TreeBuilder::Awaken(const std::vector<Ref<SceneObject>>& roots) {
    SceneObject::RefreshActivity(roots);
}

Ref<SceneObject> TreeBuilder::CopyStructure(const SceneObject& original, SceneObject* parent) {
    const Ref<SceneObject> copy = MakeObject(original._name, parent);
    // Registered before the components and children, so that the cloner can redirect references to
    // this object.
    _cloner.SetCounterpart(original, copy);
    copy->_layer = original._layer;
    copy->_activeSelf = original._activeSelf;
    copy->_localPosition = original._localPosition;
    copy->_localRotation = original._localRotation;
    copy->_localScale = original._localScale;
    for (const Ref<Component>& component : original._components) {
        const Ref<Component> counterpart = Cast<Component>(_cloner.MakeCounterpart(*component));
        copy->Attach(counterpart);
        // Listed parents first, in the order in which Copy fills them.
        _components.emplace_back(component.Get(), counterpart.Get());
    }
    for (const Ref<SceneObject>& child : original._children) CopyStructure(*child, copy.Get());
    return copy;
}

}  // namespace Engine
