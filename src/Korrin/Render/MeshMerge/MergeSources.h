#pragma once

#include <functional>

#include "Korrin/Prelude.h"

namespace Engine {
class Material;
class MeshRenderer;
}  // namespace Engine

namespace Korrin::inline Render::inline MeshMerge {

/// Makes the object of a new merged mesh under the parent, for the material, and gives its renderer.
using MeshContainerFactory = std::function<MeshRenderer&(SceneObject& parentTransform, Material& material)>;

/// What becomes of a source once it has been merged. The last leaves its renderer without a mesh.
enum class OnMergeAction { None, DisableRenderer, DeactivateParentObject, DestroyParentObject };

/// What the two mergers share.
namespace MergeSources {

/// Meshes that code made are not, so that a merged mesh is never merged again.
bool IsMergeable(const MeshRenderer& source);
void Finish(MeshRenderer* source, OnMergeAction onMergeAction);
/// A child with an empty mesh, marked for frequent change when `markDynamic` is set.
MeshRenderer& CreateContainer(SceneObject& parent, Material& material, bool markDynamic);

}  // namespace MergeSources

}  // namespace Korrin::inline Render::inline MeshMerge
