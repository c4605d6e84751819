#include "Korrin/Render/MergedMesh.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Korrin/Render/MeshMerge/MeshArrays.h"

namespace Korrin {

REFLECT(MergedMesh, Component) {
    FIELD(Filters);
    FIELD(SpecifyTargetTransform);
    FIELD(TargetTransform);
}

void MergedMesh::MergeChildren(OnMergeAction onMergeAction) {
    const std::vector<MeshRenderer*> children = Owner().GetComponentsInChildren<MeshRenderer>();
    MergeCustomOldschool({children.begin(), children.end()}, onMergeAction);
}

void MergedMesh::MergeCustomOldschool(const std::vector<Weak<MeshRenderer>>& meshFilters, OnMergeAction onMergeAction) {
    for (const Weak<MeshRenderer>& source : meshFilters) {
        if (source) Enqueue(*source, Owner());
    }
    MergeEnqueued(onMergeAction);
}

MergedMesh& MergedMesh::EnqueueFilter(SceneObject* parent) {
    if (!parent) return *this;
    for (MeshRenderer* source : parent->GetComponentsInChildren<MeshRenderer>()) EnqueueFilter(*source);
    return *this;
}

MergedMesh& MergedMesh::EnqueueFilter(MeshRenderer& source) {
    Enqueue(source, GetTargetTransform());
    return *this;
}

void MergedMesh::MergeEnqueued(OnMergeAction onMergeAction) {
    std::vector<Weak<MeshRenderer>> merged;
    for (auto& [material, group] : _groups) {
        for (MaterialGroupContainer& container : group.SubMeshContainers) {
            for (const Weak<MeshRenderer>& source : std::exchange(container.Additions, {})) {
                if (source && source->GetMesh())
                    AddMeshFilterToContainer(*merged.emplace_back(source), *container.MeshFilter);
            }
        }
    }
    for (const Weak<MeshRenderer>& source : merged) MergeSources::Finish(source.Get(), onMergeAction);
}

void MergedMesh::Clear() {
    for (const auto& [material, group] : std::exchange(_groups, {})) {
        for (const MaterialGroupContainer& container : group.SubMeshContainers) {
            if (container.MeshFilter) container.MeshFilter->Owner().Destroy();
        }
    }
    Filters.clear();
}

void MergedMesh::Enqueue(MeshRenderer& source, SceneObject& parent) {
    if (!MergeSources::IsMergeable(source)) return;
    const MeshData& mesh = source.GetMesh()->Data();
    MeshArrays::RequireFits(mesh);
    MaterialMergedGroup& group = _groups.emplace(&source.GetMaterial(), {&parent}).first->second;
    auto& containers = group.SubMeshContainers;
    auto free = std::ranges::find_if(containers, [&](const MaterialGroupContainer& container) {
        return container.VertCount + mesh.Positions.size() <= MeshArrays::MAX_VERTICES;
    });
    if (free == containers.end())
        free = containers.emplace(free, &MergeSources::CreateContainer(*group.ParentTransform, source.GetMaterial()));
    free->Additions.emplace_back(&source);
    free->VertCount += mesh.Positions.size();
}

void MergedMesh::AddMeshFilterToContainer(const MeshRenderer& source, MeshRenderer& container) {
    MeshData& merged = container.GetMesh()->Edit();
    const Matrix4 placement = glm::inverse(container.Owner().LocalToWorld()) * source.Owner().LocalToWorld();
    MeshArrays(merged).Append(source.GetMesh()->Data(), placement, *New<SubMeshDetail>());
    merged.BoneWeights.resize(merged.Positions.size(), {.Bones = {static_cast<int>(merged.BindPoses.size()), 0, 0, 0}});
    merged.BindPoses.emplace_back(1);
}

}  // namespace Korrin
