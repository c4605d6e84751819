/*
 * Queues the meshes of one material and packs them into container meshes of limited size.
 * Enqueuing and removing just take notes and raise the dirty flag; Apply deals the queue out to
 * the containers, rebuilds those that changed and then finishes the sources. A source's
 * SubMeshDetail is shared by the table, the queue and later its container, so a removal mark
 * reaches it wherever it is.
 */
#include "Korrin/Render/MeshMerge/MaterialMeshGroup.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Korrin/Render/MeshMerge/MeshArrays.h"

namespace Korrin::inline Render::inline MeshMerge {

namespace {
EngineLocal<uint16_t> lastGroupID;
}  // namespace

MaterialMeshGroup::MaterialMeshGroup(Ref<Engine::Material> material, Weak<SceneObject> parentTransform,
                                     MeshContainerFactory factoryMethod, bool initializeFirstContainer)
    : ContainerFactory(std::move(factoryMethod)),
      _id(++*lastGroupID),
      _material(std::move(material)),
      _parentTransform(std::move(parentTransform)) {
    if (initializeFirstContainer) _containers.push_back(GetNewMaterialGroupContainer());
}

SubMeshContainer MaterialMeshGroup::GetNewMaterialGroupContainer() {
    return SubMeshContainer(&ContainerFactory(ParentTransform(), *_material));
}

MergedMeshID MaterialMeshGroup::GetNewMeshID() {
    return {_id, ++_currentSubMeshID};
}

MergedMeshID MaterialMeshGroup::EnqueueMesh(MeshRenderer& meshFilter, Ref<IMeshModification> meshModification) {
    const MergedMeshID id = GetNewMeshID();
    return Register(EnqueuedMesh(meshFilter, id, std::move(meshModification)), id);
}

MergedMeshID MaterialMeshGroup::EnqueueMesh(Engine::Mesh& mesh, const Matrix4& localToWorldMatrix,
                                            Ref<IMeshModification> meshModification) {
    const MergedMeshID id = GetNewMeshID();
    return Register(EnqueuedMesh(&mesh, localToWorldMatrix, id, std::move(meshModification)), id);
}

// The count is the one after modification, so a mesh that fits by itself can still fail here:
// 65,535 vertices pass, 65,536 throw. Throwing comes before any registration, so a failure costs
// no more than an unused id.
MergedMeshID MaterialMeshGroup::Register(EnqueuedMesh enqueuedMesh, MergedMeshID id) {
    if (enqueuedMesh.SubMeshDetail->VertexCount > MeshArrays::MAX_VERTICES)
        throw Exception("The modification makes the model too large");
    RegisterEnqueuedMesh(std::move(enqueuedMesh), id.ID);
    return id;
}

void MaterialMeshGroup::RegisterEnqueuedMesh(EnqueuedMesh enqueuedMesh, uint32_t subMeshID) {
    _subMeshInfoDictionary[subMeshID] = enqueuedMesh.SubMeshDetail;
    _additions.push_back(std::move(enqueuedMesh));
    _dirtyFlag = true;
}

// Looks at the ID half alone, so the caller must already have picked the group. Taking the entry
// out makes a second removal of the same id return false; the detail lives on in the queue or
// container that must still see its mark.
bool MaterialMeshGroup::EnqueueMeshRemoval(MergedMeshID mergedMeshID) {
    const auto entry = _subMeshInfoDictionary.extract(mergedMeshID.ID);
    if (!entry) return false;
    entry.mapped()->MarkForDeletion();
    return _dirtyFlag = true;
}

void MaterialMeshGroup::Apply(const std::optional<Matrix4>& containerWorldToLocal, OnMergeAction onMergeAction) {
    if (!std::exchange(_dirtyFlag, false)) return;
    // The queue is emptied before any work, so what is enqueued during this call waits for the
    // next one.
    std::vector<EnqueuedMesh> additions = std::exchange(_additions, {});
    // A source removed before it was ever merged is dropped here, and its renderer is not finished
    // either.
    std::erase_if(additions, [](const EnqueuedMesh& source) { return source.SubMeshDetail->IsMarkedForDeletion; });

    // The updaters work on the containers themselves while more are added below; a deque keeps
    // references to its elements valid when it grows at the end.
    std::vector<SubMeshContainerUpdater> updaters(_containers.begin(), _containers.end());
    for (const EnqueuedMesh& source : additions) {
        const auto accepts = [&](SubMeshContainerUpdater& updater) { return updater.TryToAddNewMesh(source); };
        // First fit: the search stops at the first container that accepts. With containers at
        // 60,000 and 10,000 vertices, a source of 6,000 skips the first, as 66,000 is too many,
        // and goes into the second.
        if (std::ranges::none_of(updaters, accepts))
            accepts(updaters.emplace_back(_containers.emplace_back(GetNewMaterialGroupContainer())));
    }
    // One set of arrays, with room for the largest container as it is before and after, serves them all.
    int vertices = 0, indices = 0;
    for (const SubMeshContainerUpdater& updater : updaters) {
        vertices = std::max(vertices, updater.VertexCount() + updater.RemovingVertexCount());
        indices = std::max(indices, updater.IndexCount() + updater.RemovingIndexCount());
    }
    MeshArrays arrays(vertices, indices, 0);
    for (SubMeshContainerUpdater& updater : updaters) {
        updater.ApplyUpdate(containerWorldToLocal, &arrays);
        arrays.Reset();
    }
    // Last, since the hooks of a source that is switched off may enqueue and remove.
    for (const EnqueuedMesh& source : additions) MergeSources::Finish(source.Filter.Get(), onMergeAction);
}

}  // namespace Korrin::inline Render::inline MeshMerge
