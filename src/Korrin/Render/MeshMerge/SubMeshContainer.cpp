#include "Korrin/Render/MeshMerge/SubMeshContainer.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Korrin/Render/MeshMerge/MeshArrays.h"

namespace Korrin {

namespace {
EngineLocal<uint16_t> currentContainerID;
}  // namespace

Ref<SubMeshDetail> EnqueuedMesh::GetSubMeshDetail(Engine::Mesh& mesh, Korrin::MergedMeshID id,
                                                  const Ref<IMeshModification>& modification) {
    const auto detail = New<Korrin::SubMeshDetail>();
    detail->MergedMeshID = id;
    detail->VertexCount =
        modification ? modification->GetFinalVertexCount(mesh) : static_cast<int>(mesh.Data().Positions.size());
    detail->IndexCount = modification ? modification->GetFinalIndexCount(mesh) : MeshArrays::IndexCountOf(mesh.Data());
    return detail;
}

EnqueuedMesh::EnqueuedMesh(Ref<Engine::Mesh> mesh, const Matrix4& localToWorld, Ref<Korrin::SubMeshDetail> detail,
                           Ref<IMeshModification> modification)
    : Mesh(std::move(mesh)),
      LocalToWorldMatrix(localToWorld),
      SubMeshDetail(std::move(detail)),
      MeshModification(std::move(modification)) {}

EnqueuedMesh::EnqueuedMesh(MeshRenderer& filter, Ref<Korrin::SubMeshDetail> detail, Ref<IMeshModification> modification)
    : EnqueuedMesh(filter.GetMesh(), filter.Owner().LocalToWorld(), std::move(detail), std::move(modification)) {
    Filter = &filter;
}

EnqueuedMesh::EnqueuedMesh(MeshRenderer& filter, Korrin::MergedMeshID id, Ref<IMeshModification> modification)
    : EnqueuedMesh(filter, GetSubMeshDetail(*filter.GetMesh(), id, modification), modification) {}

EnqueuedMesh::EnqueuedMesh(Ref<Engine::Mesh> mesh, const Matrix4& localToWorld, Korrin::MergedMeshID id,
                           Ref<IMeshModification> modification)
    : EnqueuedMesh(mesh, localToWorld, GetSubMeshDetail(*mesh, id, modification), modification) {}

uint16_t& SubMeshContainer::CurrentID() {
    return *currentContainerID;
}

SubMeshContainer::SubMeshContainer(Weak<MeshRenderer> meshFilter)
    : MeshFilter(std::move(meshFilter)), _id(CurrentID()++) {}

Mesh& SubMeshContainer::MergedMesh() const {
    return *MeshFilter->GetMesh();
}

void SubMeshContainer::AddValues(int vertCount, int triCount, int meshCount) {
    _vertexCount += vertCount;
    _indexCount += triCount;
    _meshCount += meshCount;
}

void SubMeshContainer::SetValues(int vertCount, int triCount, int meshCount) {
    _vertexCount = vertCount;
    _indexCount = triCount;
    _meshCount = meshCount;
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
    if (_currentVertexCount + newMesh.SubMeshDetail->VertexCount > MeshArrays::MAX_VERTICES) return false;
    _currentVertexCount += newMesh.SubMeshDetail->VertexCount;
    _currentIndexCount += newMesh.SubMeshDetail->IndexCount;
    ++_currentMeshCount;
    _additions.push_back(newMesh);
    return true;
}

void SubMeshContainerUpdater::ApplyUpdate(const std::optional<Matrix4>& worldToLocalMatrix) {
    if (!NeedsUpdate()) return;
    MeshData& merged = _targetContainer.MergedMesh().Edit();
    MeshArrays arrays(merged);
    if (std::exchange(_hasMeshesToRemove, false)) CopyExistingMeshes(arrays);
    for (const EnqueuedMesh& addition : std::exchange(_additions, {}))
        AddMeshToContainer(addition, arrays, worldToLocalMatrix);
    _targetContainer.SetValues(static_cast<int>(merged.Positions.size()), MeshArrays::IndexCountOf(merged),
                               static_cast<int>(_targetContainer.SubMeshInfos.size()));
}

void SubMeshContainerUpdater::CopyExistingMeshes(MeshArrays& arrays) {
    for (const Ref<SubMeshDetail>& detail : std::exchange(_targetContainer.SubMeshInfos, {})) {
        detail->IsReleased = detail->IsMarkedForDeletion;
        if (detail->IsReleased) continue;
        arrays.CopyMeshToCurrentOffset(*detail);
        detail->MeshIndex = static_cast<int>(_targetContainer.SubMeshInfos.size());
        _targetContainer.SubMeshInfos.push_back(detail);
    }
    arrays.CutOffUnusedListRange();
}

void SubMeshContainerUpdater::AddMeshToContainer(const EnqueuedMesh& addition, MeshArrays& arrays,
                                                 const std::optional<Matrix4>& containerWorldToLocal) {
    const Matrix4 placement = containerWorldToLocal.value_or(Matrix4(1)) * addition.LocalToWorldMatrix;
    if (addition.MeshModification && containerWorldToLocal) {
        addition.MeshModification->Apply(*addition.Mesh, *addition.SubMeshDetail, arrays, addition.LocalToWorldMatrix,
                                         *containerWorldToLocal);
    } else if (addition.MeshModification) {
        addition.MeshModification->Apply(*addition.Mesh, *addition.SubMeshDetail, arrays, placement);
    } else {
        arrays.Append(addition.Mesh->Data(), placement, *addition.SubMeshDetail);
    }
    addition.SubMeshDetail->MeshIndex = static_cast<int>(_targetContainer.SubMeshInfos.size());
    addition.SubMeshDetail->IsMerged = true;
    _targetContainer.SubMeshInfos.push_back(addition.SubMeshDetail);
}

}  // namespace Korrin
