#pragma once

#include <utility>
#include <vector>

#include "Engine/Reflection/Clone.h"
#include "Engine/Scene/Component.h"

namespace Engine {

/// Makes trees of objects outside every scene, where nothing wakes, and then moves them in.
class TreeBuilder {
public:
    static Ref<SceneObject> MakeObject(std::string name, SceneObject* parent);
    /// A copy of the tree, with its inner references redirected.
    static Ref<SceneObject> Copy(const SceneObject& original);
    /// Moves a tree into a scene, below `parent` if there is one. It stays asleep until Awaken.
    static void Place(SceneObject& root, SceneObject* parent, Scene& scene);
    /// Runs the wake hooks of all the trees, and then their enable hooks.
    static void Awaken(const std::vector<Ref<SceneObject>>& roots);

private:
    Ref<SceneObject> CopyStructure(const SceneObject& original, SceneObject* parent);

    DeepCloner _cloner;
    std::vector<std::pair<const Component*, Component*>> _components;
};

}  // namespace Engine
