#include "Korrin/Render/MeshMerge/MaterialMeshGroup.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Korrin/Render/MeshMerge/MeshArrays.h"

namespace Korrin {

namespace {
EngineLocal<uint16_t> lastGroupID;
EngineLocal<uint16_t> nextContainerID;
}  // namespace

MaterialMeshGroup::MaterialMeshGroup(MeshContainerFactory factory, bool initializeFirstContainer)
    : _id(++*lastGroupID), _containerFactory(std::move(factory)) {
    if (initializeFirstContainer) AddContainer();
}

MergedMeshID MaterialMeshGroup::EnqueueMesh(EnqueuedMesh source) {
    const Ref<SubMeshDetail> detail = source.Detail = New<SubMeshDetail>();
    const Ref<IMeshModification>& modification = source.MeshModification;
    Mesh& mesh = *source.Mesh;
    detail->MergedMeshID = {_id, ++_currentSubMeshID};
    detail->VertexCount =
        modification ? modification->GetFinalVertexCount(mesh) : static_cast<int>(mesh.Data().Positions.size());
    detail->IndexCount = modification ? modification->GetFinalIndexCount(mesh) : MeshArrays::IndexCountOf(mesh.Data());
    if (detail->VertexCount > MeshArrays::MAX_VERTICES) throw Exception("The modification makes the model too large");
    _subMeshInfos[_currentSubMeshID] = detail;
    _additions.push_back(std::move(source));
    _dirtyFlag = true;
    return detail->MergedMeshID;
}

bool MaterialMeshGroup::EnqueueMeshRemoval(MergedMeshID id) {
    const auto entry = _subMeshInfos.extract(id.ID);
    if (!entry) return false;
    entry.mapped()->IsMarkedForDeletion = true;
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

SubMeshContainer& MaterialMeshGroup::AddContainer() {
    return _containers.emplace_back((*nextContainerID)++, &_containerFactory());
}

}  // namespace Korrin
