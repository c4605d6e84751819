#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Prelude.h"
#include "Korrin/Render/MeshMerge/MergeSources.h"

namespace Korrin {

/// Merges meshes once, by material, where they stand at that moment. Each source becomes one bone of its merged mesh.
/// To take sources out again, use a MeshMerger.
class MergedMesh final : public Component {
    REFLECTED(MergedMesh);

public:
    void MergeMeshFilters() { MergeCustomOldschool(Filters, OnMergeAction::None); }
    void MergeChildren(OnMergeAction onMergeAction = OnMergeAction::None);
    void MergeChildrenAndDisableRenderer() { MergeChildren(OnMergeAction::DisableRenderer); }
    void MergeChildrenAndDeactivate() { MergeChildren(OnMergeAction::DeactivateParentObject); }
    void MergeChildrenAndDestroy() { MergeChildren(OnMergeAction::DestroyParentObject); }
    /// Into the space of its own object, whatever the target.
    void MergeCustomOldschool(const std::vector<Weak<MeshRenderer>>& meshFilters, OnMergeAction onMergeAction);

    /// Everything that is active on and below an object.
    MergedMesh& EnqueueFilter(SceneObject* parent);
    /// Throws for more than 65,535 vertices.
    MergedMesh& EnqueueFilter(MeshRenderer& source);
    void MergeEnqueued(OnMergeAction onMergeAction = OnMergeAction::None);
    /// Destroys the merged meshes, and forgets the Filters.
    void Clear();

    SceneObject& GetTargetTransform() const { return SpecifyTargetTransform ? *TargetTransform : Owner(); }

    std::vector<Weak<MeshRenderer>> Filters;
    bool SpecifyTargetTransform = false;
    Weak<SceneObject> TargetTransform;

private:
    struct MaterialGroupContainer {
        Weak<MeshRenderer> MeshFilter;
        std::vector<Weak<MeshRenderer>> Additions;
        size_t VertCount = 0;  ///< With those of the additions.
    };

    struct MaterialMergedGroup {
        Weak<SceneObject> ParentTransform;
        std::vector<MaterialGroupContainer> SubMeshContainers;
    };

    void Enqueue(MeshRenderer& source, SceneObject& parent);
    static void AddMeshFilterToContainer(const MeshRenderer& source, MeshRenderer& container);

    OrderedMap<Ref<Material>, MaterialMergedGroup> _groups;
};

}  // namespace Korrin
