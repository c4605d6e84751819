#include "Korrin/Render/MeshMerge/MaterialMeshGroup.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Korrin/Render/MeshMerge/MeshArrays.h"

namespace Korrin {

namespace {
EngineLocal<uint16_t> lastGroupID;
EngineLocal<uint16_t> nextContainerID;
}  // namespace

MaterialMeshGroup::MaterialMeshGroup(Ref<Engine::Material> material, Weak<SceneObject> parentTransform,
                                     MeshContainerFactory factory, bool initializeFirstContainer)
    : _id(++*lastGroupID),
      _material(std::move(material)),
      _parentTransform(std::move(parentTransform)),
      _containerFactory(std::move(factory)) {
    if (initializeFirstContainer) AddContainer();
}

MergedMeshID MaterialMeshGroup::GetNewMeshID() {
    return {_id, ++_currentSubMeshID};
}

MergedMeshID MaterialMeshGroup::EnqueueMesh(MeshRenderer& meshFilter, Ref<IMeshModification> meshModification) {
    return Enqueue({&meshFilter, meshFilter.GetMesh(), meshFilter.Owner().LocalToWorld(), {}, meshModification});
}

MergedMeshID MaterialMeshGroup::EnqueueMesh(Engine::Mesh& mesh, const Matrix4& localToWorldMatrix,
                                            Ref<IMeshModification> meshModification) {
    return Enqueue({{}, &mesh, localToWorldMatrix, {}, meshModification});
}

MergedMeshID MaterialMeshGroup::Enqueue(EnqueuedMesh source) {
    const MergedMeshID id = GetNewMeshID();
    source.Detail = EnqueuedMesh::GetSubMeshDetail(*source.Mesh, id, source.MeshModification);
    if (source.Detail->VertexCount > MeshArrays::MAX_VERTICES)
        throw Exception("The modification makes the model too large");
    RegisterEnqueuedMesh(std::move(source), id.ID);
    return id;
}

void MaterialMeshGroup::RegisterEnqueuedMesh(EnqueuedMesh source, uint32_t subMeshID) {
    _subMeshInfoDictionary[subMeshID] = source.Detail;
    _additions.push_back(std::move(source));
    _dirtyFlag = true;
}

bool MaterialMeshGroup::EnqueueMeshRemoval(MergedMeshID id) {
    const auto entry = _subMeshInfoDictionary.extract(id.ID);
    if (!entry) return false;
    entry.mapped()->MarkForDeletion();
    return _dirtyFlag = true;
}

void MaterialMeshGroup::Apply(const Matrix4& containerWorldToLocal, OnMergeAction onMergeAction) {
    if (!std::exchange(_dirtyFlag, false)) return;
    std::vector<EnqueuedMesh> additions = std::exchange(_additions, {});
    std::erase_if(additions, [](const EnqueuedMesh& source) { return source.Detail->IsMarkedForDeletion; });

    std::vector<SubMeshContainerUpdater> updaters(_containers.begin(), _containers.end());
    for (const EnqueuedMesh& source : additions) {
        const auto accepts = [&](SubMeshContainerUpdater& updater) { return updater.TryToAddNewMesh(source); };
        if (std::ranges::none_of(updaters, accepts)) accepts(updaters.emplace_back(AddContainer()));
    }
    for (SubMeshContainerUpdater& updater : updaters) updater.ApplyUpdate(containerWorldToLocal);
    // Last, since the hooks of a source that is switched off may enqueue and remove.
    for (const EnqueuedMesh& source : additions) MergeSources::Finish(source.Filter.Get(), onMergeAction);
}

SubMeshContainer MaterialMeshGroup::GetNewMaterialGroupContainer() {
    return {(*nextContainerID)++, &_containerFactory(*_parentTransform, *_material)};
}

SubMeshContainer& MaterialMeshGroup::AddContainer() {
    return _containers.emplace_back(GetNewMaterialGroupContainer());
}

}  // namespace Korrin
