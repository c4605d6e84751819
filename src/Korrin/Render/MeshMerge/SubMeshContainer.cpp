/*
 * Describes waiting sources and carries out the rebuild of one container. An updater is made for a
 * container, offered new sources through TryToAddNewMesh and then run once with ApplyUpdate, which
 * compacts what stays, appends what was accepted and writes the mesh back. The container's list of
 * details must keep the order in which the sources lie in the merged mesh, because compaction
 * walks it from front to back.
 */
#include "Korrin/Render/MeshMerge/SubMeshContainer.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Korrin/Render/MeshMerge/MeshArrays.h"

namespace Korrin::inline Render::inline MeshMerge {

namespace {
EngineLocal<uint16_t> currentContainerID;
}  // namespace

// The counts are settled before anything is merged, because they decide which container has room.
// A modification must therefore announce what its Apply will really add. The start positions are
// filled in when the source is placed.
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

// Takes the mesh and the transform as they are now. Just this path sets Filter, so a bare mesh has
// no renderer to finish after the merge.
EnqueuedMesh::EnqueuedMesh(MeshRenderer& filter, Ref<Korrin::SubMeshDetail> detail, Ref<IMeshModification> modification)
    : EnqueuedMesh(filter.GetMesh(), filter.Owner().LocalToWorld(), std::move(detail), std::move(modification)) {
    Filter = &filter;
}

EnqueuedMesh::EnqueuedMesh(MeshRenderer& filter, Korrin::MergedMeshID id, Ref<IMeshModification> modification)
    : EnqueuedMesh(filter, GetSubMeshDetail(*filter.GetMesh(), id, modification), modification) {}

// The mesh is copied on, not moved, because the same argument list also dereferences it and the
// order of evaluation is not fixed.
EnqueuedMesh::EnqueuedMesh(Ref<Engine::Mesh> mesh, const Matrix4& localToWorld, Korrin::MergedMeshID id,
                           Ref<IMeshModification> modification)
    : EnqueuedMesh(mesh, localToWorld, GetSubMeshDetail(*mesh, id, modification), modification) {}

uint16_t& SubMeshContainer::CurrentID() {
    return *currentContainerID;
}

SubMeshContainer::SubMeshContainer(Weak<MeshRenderer> meshFilter)
    : MeshFilter(std::move(meshFilter)), _id(CurrentID()++) {}

// The renderer must still exist and have its mesh; neither is checked.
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

// Splits the sources into those that stay and those that leave, so the room of the leaving ones is
// free for additions in the same rebuild. Sources of 100, 50 and 30 vertices with the second
// marked give 130 current and 50 removing.
SubMeshContainerUpdater::SubMeshContainerUpdater(SubMeshContainer& targetContainer)
    : _targetContainer(targetContainer) {
    for (const Ref<SubMeshDetail>& detail : targetContainer.SubMeshInfos) {
        const bool leaves = detail->IsMarkedForDeletion;
        _hasMeshesToRemove |= leaves;
        (leaves ? _removingVertexCount : _currentVertexCount) += detail->VertexCount;
        (leaves ? _removingIndexCount : _currentIndexCount) += detail->IndexCount;
        ++(leaves ? _removingMeshCount : _currentMeshCount);
    }
    _needsUpdate = _hasMeshesToRemove;
}

// Counts what was accepted earlier in this round: at 65,500 vertices a source of 35 still fits,
// one of 36 does not. A refusal changes nothing, so the caller can offer the source to the next
// container.
bool SubMeshContainerUpdater::TryToAddNewMesh(const EnqueuedMesh& newMesh) {
    if (_currentVertexCount + newMesh.SubMeshDetail->VertexCount > MeshArrays::MAX_VERTICES) return false;
    _currentVertexCount += newMesh.SubMeshDetail->VertexCount;
    _currentIndexCount += newMesh.SubMeshDetail->IndexCount;
    ++_currentMeshCount;
    _additions.push_back(newMesh);
    return _needsUpdate = true;
}

// Arrays passed in must be empty with their offsets at 0. Without any, a set is made that lives
// for this call.
void SubMeshContainerUpdater::ApplyUpdate(const std::optional<Matrix4>& worldToLocalMatrix, MeshArrays* meshArrays) {
    if (!_needsUpdate) return;
    std::optional<MeshArrays> own;
    MeshArrays& arrays = meshArrays ? *meshArrays : own.emplace(_currentVertexCount, _currentIndexCount, 0);
    // Comes before the additions, which are placed at the offsets that it leaves behind.
    CopyExistingMeshes(arrays);
    const std::vector<EnqueuedMesh> additions = std::exchange(_additions, {});
    _targetContainer.SubMeshInfos.reserve(_targetContainer.SubMeshInfos.size() + additions.size());
    for (const EnqueuedMesh& addition : additions) AddMeshToContainer(addition, arrays, worldToLocalMatrix);
    arrays.WriteTo(_targetContainer.MergedMesh().Edit());
    // Takes the totals from the lists as written, not from the sums kept while sources were
    // accepted.
    _targetContainer.SetValues(static_cast<int>(arrays.Vertices.size()), static_cast<int>(arrays.Triangles.size()),
                               arrays.MeshOffset);
    _hasMeshesToRemove = _needsUpdate = false;
}

void SubMeshContainerUpdater::CopyExistingMeshes(MeshArrays& arrays) {
    std::vector<Ref<SubMeshDetail>>& details = _targetContainer.SubMeshInfos;
    // Nothing to read back, so the additions start at offset 0.
    if (details.empty()) return;
    arrays.ReadFrom(_targetContainer.MergedMesh().Data());
    if (!_hasMeshesToRemove) {
        // Nobody leaves, so no source has to move; the offsets go to the ends and additions follow
        // what is there.
        arrays.VertexOffset = static_cast<int>(arrays.Vertices.size());
        arrays.TriangleOffset = static_cast<int>(arrays.Triangles.size());
        arrays.MeshOffset = static_cast<int>(details.size());
        arrays.DecalOffset = static_cast<int>(arrays.Decals.size());
        return;
    }
    // What lies before the first source that leaves stays where it is; each one after it that stays moves down.
    const auto firstLeaving =
        std::ranges::find_if(details, [](const Ref<SubMeshDetail>& detail) { return detail->IsMarkedForDeletion; });
    // There is a match, since _hasMeshesToRemove was set by a detail with this mark.
    const SubMeshDetail& first = **firstLeaving;
    // With sources of 10, 20 and 30 vertices of which the second leaves, the offset starts at 10,
    // the third moves from 30 to 10, and the lists are cut at 40.
    arrays.VertexOffset = first.VertexStart;
    arrays.TriangleOffset = first.IndexStart;
    arrays.MeshOffset = first.MeshIndex;
    arrays.DecalOffset = first.DecalStart;
    std::vector<Ref<SubMeshDetail>> kept(details.begin(), firstLeaving);
    for (auto it = firstLeaving; it != details.end(); ++it) {
        SubMeshDetail& detail = **it;
        // Also tells whoever still holds the detail that its source is out of the merged mesh.
        detail.IsReleased = detail.IsMarkedForDeletion;
        if (detail.IsReleased) continue;
        arrays.CopyMeshToCurrentOffset(detail);
        kept.push_back(*it);
    }
    // Without this cut the old tail would still be in the lists and be written back when nothing
    // is added.
    arrays.CutOffUnusedListRange();
    details = std::move(kept);
}

// A modification does its own appending and must fill in the detail, as Append does. With a
// container matrix it receives both matrices apart; without one, the source's matrix alone is the
// placement.
void SubMeshContainerUpdater::AddMeshToContainer(const EnqueuedMesh& addition, MeshArrays& arrays,
                                                 const std::optional<Matrix4>& containerWorldToLocal) {
    if (addition.MeshModification && containerWorldToLocal) {
        addition.MeshModification->Apply(*addition.Mesh, *addition.SubMeshDetail, arrays, addition.LocalToWorldMatrix,
                                         *containerWorldToLocal);
    } else if (addition.MeshModification) {
        addition.MeshModification->Apply(*addition.Mesh, *addition.SubMeshDetail, arrays, addition.LocalToWorldMatrix);
    } else {
        // The right-hand matrix acts first: from the mesh into the world, then into the
        // container's space. The identity stands in when the vertices stay in world space.
        const Matrix4 placement = containerWorldToLocal.value_or(Matrix4(1)) * addition.LocalToWorldMatrix;
        arrays.Append(addition.Mesh->Data(), placement, *addition.SubMeshDetail);
    }
    addition.SubMeshDetail->IsMerged = true;
    // Added at the end, just as its vertices were, which keeps the list in the order that the next
    // compaction needs.
    _targetContainer.SubMeshInfos.push_back(addition.SubMeshDetail);
}

}  // namespace Korrin::inline Render::inline MeshMerge
