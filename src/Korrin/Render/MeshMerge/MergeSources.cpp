/*
 * Holds the steps at either end of a merge: which renderers may be merged, what happens to them
 * afterwards, and how the object that shows a merged mesh is built.
 */
#include "Korrin/Render/MeshMerge/MergeSources.h"

#include <stdexcept>

#include "Engine/Rendering/MeshRenderer.h"

namespace Korrin::inline Render::inline MeshMerge {

bool MergeSources::IsMergeable(const MeshRenderer& source) {
    return source.GetMesh() && source.GetMesh()->IsAuthored();
}

// A source enqueued as a bare mesh has no renderer and is skipped.
void MergeSources::Finish(MeshRenderer* source, OnMergeAction onMergeAction) {
    if (!source) return;
    switch (onMergeAction) {
        case OnMergeAction::None: return;
        case OnMergeAction::DisableRenderer: return source->SetEnabled(false);
        case OnMergeAction::DeactivateParentObject: return source->Owner().SetActive(false);
        // The object itself stays; without a mesh its renderer no longer passes IsMergeable.
        case OnMergeAction::DestroyParentObject: return source->SetMesh(nullptr);
    }
    // Reached just by a value outside the enum, since each case returns.
    throw std::out_of_range("onMergeAction");
}

MeshRenderer& MergeSources::CreateContainer(SceneObject& parent, Material& material, bool markDynamic) {
    SceneObject& object = SceneObject::Create("Merged", &parent);
    object.SetLayer(parent.Layer());
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(New<Mesh>());
    renderer.GetMesh()->SetAssetName(parent.Name());
    if (markDynamic) renderer.GetMesh()->MarkDynamic();
    renderer.SetMaterial(&material);
    return renderer;
}

}  // namespace Korrin::inline Render::inline MeshMerge
