#include "Korrin/Render/MeshMerge/SubMeshContainer.h"

#include "Engine/Rendering/MeshRenderer.h"
#include "Korrin/Render/MeshMerge/MeshArrays.h"

namespace Korrin {

Ref<SubMeshDetail> EnqueuedMesh::GetSubMeshDetail(Engine::Mesh& mesh, Korrin::MergedMeshID id,
                                                  const Ref<IMeshModification>& modification) {
    const auto detail = New<SubMeshDetail>();
    detail->MergedMeshID = id;
    detail->VertexCount =
        modification ? modification->GetFinalVertexCount(mesh) : static_cast<int>(mesh.Data().Positions.size());
    detail->IndexCount = modification ? modification->GetFinalIndexCount(mesh) : MeshArrays::IndexCountOf(mesh.Data());
    return detail;
}

Mesh& SubMeshContainer::MergedMesh() const {
    return *MeshFilter->GetMesh();
}

int SubMeshContainer::VertexCount() const {
    return static_cast<int>(MergedMesh().Data().Positions.size());
}

int SubMeshContainer::IndexCount() const {
    return MeshArrays::IndexCountOf(MergedMesh().Data());
}

SubMeshContainerUpdater::SubMeshContainerUpdater(SubMeshContainer& targetContainer)
    : _targetContainer(targetContainer) {
    for (const Ref<SubMeshDetail>& detail : targetContainer.SubMeshInfos) {
        const bool leaves = detail->IsMarkedForDeletion;
        _hasMeshesToRemove |= leaves;
        (leaves ? _removingVertexCount : _currentVertexCount) += detail->VertexCount;
        (leaves ? _removingIndexCount : _currentIndexCount) += detail->IndexCount;
        ++(leaves ? _removingMeshCount : _currentMeshCount);
    }
}

bool SubMeshContainerUpdater::TryToAddNewMesh(const EnqueuedMesh& newMesh) {
    if (_currentVertexCount + newMesh.Detail->VertexCount > MeshArrays::MAX_VERTICES) return false;
    _currentVertexCount += newMesh.Detail->VertexCount;
    _currentIndexCount += newMesh.Detail->IndexCount;
    ++_currentMeshCount;
    _additions.push_back(newMesh);
    return true;
}

void SubMeshContainerUpdater::ApplyUpdate(const Matrix4& worldToLocal) {
    if (!NeedsUpdate()) return;
    MeshArrays arrays(_targetContainer.MergedMesh().Edit());
    if (std::exchange(_hasMeshesToRemove, false)) CopyExistingMeshes(arrays);
    for (const EnqueuedMesh& addition : std::exchange(_additions, {}))
        AddMeshToContainer(addition, arrays, worldToLocal);
}

void SubMeshContainerUpdater::CopyExistingMeshes(MeshArrays& arrays) {
    for (const Ref<SubMeshDetail>& detail : std::exchange(_targetContainer.SubMeshInfos, {})) {
        detail->IsReleased = detail->IsMarkedForDeletion;
        if (detail->IsReleased) continue;
        arrays.CopyMeshToCurrentOffset(*detail);
        detail->MeshIndex = _targetContainer.MeshCount();
        _targetContainer.SubMeshInfos.push_back(detail);
    }
    arrays.CutOffUnusedListRange();
}

void SubMeshContainerUpdater::AddMeshToContainer(const EnqueuedMesh& addition, MeshArrays& arrays,
                                                 const Matrix4& worldToLocal) {
    const Matrix4 placement = worldToLocal * addition.LocalToWorldMatrix;
    if (addition.MeshModification) {
        addition.MeshModification->Apply(*addition.Mesh, *addition.Detail, arrays, placement);
    } else {
        arrays.Append(addition.Mesh->Data(), placement, *addition.Detail);
    }
    addition.Detail->MeshIndex = _targetContainer.MeshCount();
    addition.Detail->IsMerged = true;
    _targetContainer.SubMeshInfos.push_back(addition.Detail);
}

}  // namespace Korrin
